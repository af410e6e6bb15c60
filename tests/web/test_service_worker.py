# SPDX-License-Identifier: MIT

"""The service worker in headless Chromium: a new build reaches the page's users
within three loads, though the server gives every file a year's life and a time
long past, so that the browser's HTTP cache would keep the old files; quick reloads
and slow ones alike, whether main.js changed or sw.js alone; and a page open when a
newer build arrives offers to reload."""

import functools
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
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
    marker, with its sw.js written again by the build's own script; with worker_note,
    from a sw.js.in that ends in that comment, so that sw.js alone differs."""

    def __init__(self, folder, marker, worker_note=None):
        self.folder = folder
        self.marker = marker
        shutil.copytree(harness.PAGE_DIR, folder)
        with open(os.path.join(folder, 'main.js'), 'a', encoding='utf-8') as file:
            file.write(f"\nwindow.norbexBuild = '{marker}';\n")
        with open(os.path.join(folder, 'sw.js'), encoding='utf-8') as file:
            self.files = re.findall(r"^  '\./([^']+)',$", file.read(), re.M)
        assert 'main.js' in self.files and 'norbex.wasm' in self.files, self.files
        template = os.path.join(WEB_SOURCE, 'sw.js.in')
        if worker_note is not None:
            with open(template, encoding='utf-8') as file:
                text = file.read()
            template = f'{folder}.sw.js.in'
            with open(template, 'w', encoding='utf-8') as file:
                file.write(f'{text}// {worker_note}\n')
        subprocess.run([CMAKE, f'-DDIR={folder}', f"-DFILES={';'.join(self.files)}",
                        f'-DTEMPLATE={template}',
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


# Run before any script of each page: the caches there as the page's load began. A
# worker deletes the caches of older builds before it takes over, so the new build's
# cache alone means that its worker served the load.
AT_START = 'if (self.caches && !window.norbexAtStart) window.norbexAtStart = caches.keys();'

# The build a load ran: its main.js's marker, and the caches as the load began.
LOADED = '''
const done = arguments[arguments.length - 1];
window.norbexAtStart.then((names) => done([window.norbexBuild, names.sort()]), (error) => done([String(error), []]));
'''

# The offer of a newer build: its button's text, the role of the line that holds it,
# and whether it takes room on the page.
OFFER = '''
const line = document.getElementById('NewBuild');
const button = line.querySelector('button');
return {text: button ? button.textContent : null, role: line.getAttribute('role'),
        shown: button ? button.getBoundingClientRect().height > 0 : false};
'''

with open(os.path.join(harness.ROOT, 'text', 'JapaneseTexts.h'), encoding='utf-8') as _file:
    OFFER_TEXT = re.search(r'NORBEX_TEXT\(NewBuildOffer, "([^"]+)"\)', _file.read()).group(1)


def start_browser():
    driver = harness.start_browser()
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': AT_START})
    return driver


class Visitor:
    """A server of its own, on a port of its own and so an origin of its own, and a
    browser, its own unless given one: it has visited build first until first's worker
    serves it, and the server now has build new."""

    def __init__(self, first, new, driver=None):
        self.new = new
        self.loaded = []
        self.gaps = []
        self.ready = None
        self.server = harness.Server(first.folder)
        self.serve(first)
        self.own_driver = driver is None
        self.driver = start_browser() if driver is None else driver
        try:
            harness.open_page(self.driver, self.server.url)
            self.driver.set_script_timeout(30)
            self.driver.execute_async_script(SETTLED, first.cache)
        except Exception:
            self.stop()
            raise
        self.serve(new)

    def serve(self, build):
        self.server.httpd.RequestHandlerClass = functools.partial(AgedHandler, directory=build.folder)

    def reload(self):
        if self.ready is not None:
            self.gaps.append(time.monotonic() - self.ready)
        self.driver.refresh()
        harness.wait_ready(self.driver)
        self.ready = time.monotonic()
        self.loaded.append(self.last_load())

    def last_load(self):
        """The marker and the caches of the page's load."""
        self.driver.set_script_timeout(10)
        marker, caches = self.driver.execute_async_script(LOADED)
        return marker, tuple(caches)

    def ran(self, build):
        """Whether the last load ran build: its main.js, from its worker's cache alone."""
        return bool(self.loaded) and self.loaded[-1] == (build.marker, (build.cache,))

    def stop(self):
        if self.own_driver:
            harness.stop_browser(self.driver)
        self.server.stop()


class Rhythm(unittest.TestCase):
    """A new build reaches a visitor within three loads, whether the visitor reloads a
    second after the page is ready, before what a load started has had time to end,
    or ten seconds after; and whether main.js changed or sw.js alone."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='norbex-builds-')
        cls.first = Build(os.path.join(cls.folder, 'first'), 'first')
        cls.changes = {
            'main.js': Build(os.path.join(cls.folder, 'main'), 'second'),
            'sw.js': Build(os.path.join(cls.folder, 'worker'), 'first', worker_note='second'),
        }

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_builds_differ_in_the_changed_file_and_the_cache_name(self):
        def content(folder, name):
            with open(os.path.join(folder, name), 'rb') as file:
                return file.read()
        for change, build in self.changes.items():
            with self.subTest(change=change):
                self.assertNotEqual(build.cache, self.first.cache)
                differ = {name for name in os.listdir(build.folder)
                          if content(build.folder, name) != content(self.first.folder, name)}
                self.assertEqual(differ, {change, 'sw.js'})

    @staticmethod
    def visit(visitors, gap):
        """Reloads each visitor gap seconds after its page was ready, until it runs its
        new build or has loaded three times; the first reload comes at once."""
        due = {visitor: time.monotonic() for visitor in visitors}
        while due:
            visitor = min(due, key=due.get)
            time.sleep(max(0.0, due.pop(visitor) - time.monotonic()))
            visitor.reload()
            if not visitor.ran(visitor.new) and len(visitor.loaded) < 3:
                due[visitor] = visitor.ready + gap

    def check(self, visitor, change, gap, slack):
        with self.subTest(change=change, gap=gap):
            print(f'{change} changed, loads {gap} s apart: {visitor.loaded}, '
                  f'gaps {[round(g, 2) for g in visitor.gaps]}', file=sys.stderr)
            self.assertTrue(all(gap <= g <= gap + slack for g in visitor.gaps), visitor.gaps)
            self.assertTrue(visitor.ran(visitor.new), visitor.loaded)
            # Every file the worker keeps is the new build's, and the old cache is gone.
            visitor.driver.set_script_timeout(30)
            self.assertEqual(visitor.driver.execute_async_script(CACHED), visitor.new.digests())

    def test_new_build_within_three_loads(self):
        # A second apart: one visitor after the other in one browser, so that no
        # other's load stretches the gap.
        driver = start_browser()
        try:
            for change, build in self.changes.items():
                visitor = Visitor(self.first, build, driver)
                try:
                    self.visit([visitor], 1)
                    self.check(visitor, change, 1, 0.5)
                finally:
                    visitor.stop()
        finally:
            harness.stop_browser(driver)
        # Ten seconds apart: both visitors in the same seconds, each in a browser of
        # its own, so that the wait is paid once; a load of one may put the other's
        # off by as long as it takes.
        visitors = {}
        try:
            for change, build in self.changes.items():
                visitors[change] = Visitor(self.first, build)
            self.visit(list(visitors.values()), 10)
            for change, visitor in visitors.items():
                self.check(visitor, change, 10, 3)
        finally:
            for visitor in visitors.values():
                visitor.stop()


class Offer(unittest.TestCase):
    """A page open when a newer build takes over offers a reload, in the core's words;
    a page the server sent, or one that runs the newest build, offers nothing."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='norbex-builds-')
        self.first = Build(os.path.join(self.folder, 'first'), 'first')
        self.second = Build(os.path.join(self.folder, 'second'), 'second')
        self.visitor = Visitor(self.first, self.second)
        self.driver = self.visitor.driver

    def tearDown(self):
        self.visitor.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def offer(self):
        return self.driver.execute_script(OFFER)

    def test_open_page_offers_the_new_build(self):
        # The first visit's page came from the server, and the first worker to take
        # it over brings nothing newer.
        self.assertEqual(self.offer(), {'text': None, 'role': 'status', 'shown': False})
        page = self.driver.current_window_handle

        # A load in another tab finds the new build, whose worker takes over both.
        self.driver.switch_to.new_window('tab')
        harness.open_page(self.driver, self.visitor.server.url)
        self.driver.switch_to.window(page)
        self.assertEqual(self.driver.execute_script('return window.norbexBuild'), 'first')
        deadline = time.monotonic() + 15
        while self.offer()['text'] is None and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.offer(), {'text': OFFER_TEXT, 'role': 'status', 'shown': True})

        # Not on paper.
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
        self.assertFalse(self.offer()['shown'])
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})

        self.driver.find_element('css selector', '#NewBuild button').click()
        harness.wait_ready(self.driver)
        self.assertEqual(self.visitor.last_load(), ('second', (self.second.cache,)))
        self.assertEqual(self.offer()['text'], None)


if __name__ == '__main__':
    unittest.main()
