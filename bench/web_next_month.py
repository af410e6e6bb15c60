# SPDX-License-Identifier: MIT

"""The next-month command of the browser page in headless Chromium: the time per
command of the fastest of 15 batches (on a shared machine the fastest batch is the
one least disturbed), the chart drawn to the canvas's pixels (a one-pixel read
forces what the canvas may defer). Then the same with what the next frame does
before it paints done after each command: the days of the list written and the
page laid out. Prints both, in microseconds."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import harness  # noqa: E402

commands = int(sys.argv[1]) if len(sys.argv) > 1 else 40
server = harness.Server()
driver = harness.start_browser()
try:
    harness.open_page(driver, server.url)
    driver.set_script_timeout(120)
    fastest = driver.execute_async_script('''
        const [n, done] = arguments;
        const pixel = () => document.getElementById('Image1').getContext('2d').getImageData(0, 0, 1, 1);
        const fastest = async (withList) => {
          Edit4.value = '2020'; Edit5.value = '1';
          for (let i = 0; i < n; ++i) await window.norbex.Button3Click();
          pixel();
          let best = Infinity;
          for (let b = 0; b < 15; ++b) {
            const start = performance.now();
            for (let i = 0; i < n; ++i) {
              await window.norbex.Button3Click();
              if (withList) window.norbex.listNow();
            }
            pixel();
            best = Math.min(best, (performance.now() - start) / n);
          }
          return best;
        };
        (async () => done([await fastest(false), await fastest(true)]))();''', commands)
    print(' '.join(f'{t * 1000:.0f}' for t in fastest))
finally:
    harness.stop_browser(driver)
    server.stop()
