# SPDX-License-Identifier: MIT

"""The service worker in headless Chromium: a new build reaches the page's users
within three loads, though the server gives every file a year's life and a time
long past, so that the browser's HTTP cache would keep the old files."""

import functools
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from selenium.common.exceptions import TimeoutException  # noqa: E402

WEB_SOURCE = os.path.join(harness.ROOT, 'web')
CMAKE = os.environ.get('NORBEX_CMAKE', 'cmake')
# Every file of both builds was last changed on 2001-01-01.
LAST_CHANGE = 978307200


class AgedHandler(harness.QuietHandler):
    """Gives every file a year's life; Last-Modified is the file's time."""

    def end_headers(self):
        self.send_header('Cache-Control', 'public, max-age=31536000')
        super().end_headers()


class Build:
    """A copy of the built page in folder whose main.js sets window.norbexBuild to
    marker, with its sw.js written again by the build's own script."""

    def __init__(self, folder, marker):
        self.folder = folder
        shutil.copytree(harness.PAGE_DIR, folder)
        with open(os.path.join(folder, 'main.js'), 'a', encoding='utf-8') as file:
            file.write(f"\nwindow.norbexBuild = '{marker}';\n")
        with open(os.path.join(folder, 'sw.js'), encoding='utf-8') as file:
            self.files = re.findall(r"^  '\./([^']+)',$", file.read(), re.M)
        assert 'main.js' in self.files and 'norbex.wasm' in self.files, self.files
        subprocess.run([CMAKE, f'-DDIR={folder}', f"-DFILES={';'.join(self.files)}",
                        f"-DTEMPLATE={os.path.join(WEB_SOURCE, 'sw.js.in')}",
                        '-P', os.path.join(WEB_SOURCE, 'ServiceWorker.cmake')], check=True)
        with open(os.path.join(folder, 'sw.js'), encoding='utf-8') as file:
            self.cache = re.search(r"^const Cache = '([^']+)';$", file.read(), re.M).group(1)
        for name in os.listdir(folder):
            os.utime(os.path.join(folder, name), (LAST_CHANGE, LAST_CHANGE))

    def digests(self):
        """What the worker's cache should hold: '<cache> <path>' to each file's SHA-256."""
        def digest(name):
            with open(os.path.join(self.folder, name), 'rb') as file:
                return hashlib.sha256(file.read()).hexdigest()
        held = {f'{self.cache} /{name}': digest(name) for name in self.files}
        held[f'{self.cache} /'] = digest('index.html')
        return held


# Every cache of the page: '<cache> <path>' to the SHA-256 of the response held.
CACHED = '''
const done = arguments[arguments.length - 1];
(async () => {
  const held = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      held[`${name} ${new URL(request.url).pathname}`] =
        Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return held;
})().then(done, (error) => done(String(error)));
'''

# Waits until the page is controlled and the only cache is the one named.
SETTLED = '''
const [name, done] = arguments;
const check = async () => {
  const names = await caches.keys();
  if (navigator.serviceWorker.controller && names.length === 1 && names[0] === name) done(true);
  else setTimeout(check, 50);
};
check();
'''


class NewBuild(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='norbex-builds-')
        self.first = Build(os.path.join(self.folder, 'first'), 'first')
        self.second = Build(os.path.join(self.folder, 'second'), 'second')
        self.assertNotEqual(self.first.cache, self.second.cache)
        self.server = harness.Server(self.first.folder)
        self.serve(self.first)
        self.driver = harness.start_browser()

    def tearDown(self):
        harness.stop_browser(self.driver)
        self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def serve(self, build):
        self.server.httpd.RequestHandlerClass = functools.partial(AgedHandler, directory=build.folder)

    def build_shown(self):
        return self.driver.execute_script('return window.norbexBuild')

    def wait_settled(self, build):
        """Until the worker of build controls the page with build's cache alone."""
        self.driver.set_script_timeout(30)
        try:
            self.driver.execute_async_script(SETTLED, build.cache)
        except TimeoutException:
            self.fail(f'no worker took over with {build.cache}; caches: '
                      f"{self.driver.execute_async_script(CACHED)}")

    def test_new_build_runs_within_three_loads(self):
        harness.open_page(self.driver, self.server.url)
        self.assertEqual(self.build_shown(), 'first')
        self.wait_settled(self.first)
        self.assertEqual(self.driver.execute_async_script(CACHED), self.first.digests())

        # The server now has the new build, with the same life and the same old times.
        self.serve(self.second)
        shown = []
        for _ in range(3):
            self.driver.refresh()
            harness.wait_ready(self.driver)
            shown.append(self.build_shown())
            if shown[-1] == 'second':
                break
            self.wait_settled(self.second)
        print(f'builds shown after the server changed: {shown}', file=sys.stderr)
        self.assertEqual(shown[-1], 'second', shown)
        # Every file the worker keeps is the new build's, and the old cache is gone.
        self.assertEqual(self.driver.execute_async_script(CACHED), self.second.digests())


if __name__ == '__main__':
    unittest.main()
