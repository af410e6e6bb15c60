# SPDX-License-Identifier: MIT

"""Headless Chromium on the built page: a static server on the loopback, a fresh
browser profile, and helpers the browser tests share."""

import contextlib
import functools
import http.server
import os
import re
import shutil
import socketserver
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
PAGE_DIR = os.environ.get('NORBEX_WEB_DIR', os.path.join(ROOT, 'build', 'web'))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def log_message(self, *args):
        pass


class Server:
    """Serves directory on 127.0.0.1 at a free port until stop()."""

    def __init__(self, directory=PAGE_DIR, port=0):
        handler = functools.partial(QuietHandler, directory=directory)
        socketserver.TCPServer.allow_reuse_address = True
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
        self.port = self.httpd.server_address[1]
        self.url = f'http://127.0.0.1:{self.port}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def start_browser(width=1280, height=800, ratio=None, mobile=False):
    """Chromium, headless, with a new empty profile; the window's inner size is
    width x height CSS pixels at the device pixel ratio ratio."""
    profile = tempfile.mkdtemp(prefix='norbex-chromium-')
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--disable-dev-shm-usage', '--hide-scrollbars',
                 f'--user-data-dir={profile}', f'--window-size={width},{height}'):
        options.add_argument(flag)
    if ratio is not None:
        options.add_argument(f'--force-device-scale-factor={ratio}')
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver._norbex_profile = profile
    if mobile:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': ratio or 1, 'mobile': True})
        driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
    else:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': ratio or 1, 'mobile': False})
    return driver


def stop_browser(driver):
    profile = driver._norbex_profile
    with contextlib.suppress(Exception):
        driver.quit()
    shutil.rmtree(profile, ignore_errors=True)


def open_page(driver, url):
    """Loads url and waits until the page has drawn its first chart."""
    driver.get(url)
    wait_ready(driver)


def wait_ready(driver, timeout=10):
    driver.set_script_timeout(timeout)
    driver.execute_async_script('''
        const done = arguments[arguments.length - 1];
        const check = () => (window.norbex && window.norbex.ready) ? done(true) : setTimeout(check, 10);
        check();''')


_ESCAPES = {'n': b'\n', 't': b'\t', 'r': b'\r', '"': b'"', "'": b"'", '\\': b'\\', '?': b'?',
            'a': b'\a', 'b': b'\b', 'f': b'\f', 'v': b'\v'}


def _literal_bytes(body):
    """The bytes of a C string literal's body, its escapes undone."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != '\\':
            out += c.encode('utf-8')
            i += 1
            continue
        e = body[i + 1]
        if e == 'x':
            j = i + 2
            while j < len(body) and body[j] in '0123456789abcdefABCDEF':
                j += 1
            out.append(int(body[i + 2:j], 16) & 0xFF)
            i = j
        elif e in '01234567':
            j = i + 1
            while j < len(body) and j < i + 4 and body[j] in '01234567':
                j += 1
            out.append(int(body[i + 1:j], 8) & 0xFF)
            i = j
        else:
            out += _ESCAPES[e]
            i += 2
    return bytes(out)


@functools.lru_cache(maxsize=None)
def _catalogue():
    """Every NORBEX_TEXT(id, "…" "…") of the core's catalogue, id to text; adjacent
    literals, over several lines, are one text."""
    with open(os.path.join(ROOT, 'text', 'JapaneseTexts.h'), encoding='utf-8') as file:
        source = file.read()
    token = re.compile(r'\s+|//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"|\)', re.S)
    texts = {}
    for entry in re.finditer(r'^NORBEX_TEXT\(\s*(\w+)\s*,', source, re.M):
        at, text = entry.end(), b''
        while True:
            part = token.match(source, at)
            assert part, f'{entry.group(1)}: cannot read the text at {source[at:at + 40]!r}'
            at = part.end()
            if part.group(0) == ')':
                break
            if part.group(1) is not None:
                text += _literal_bytes(part.group(1))
        texts[entry.group(1)] = text.decode('utf-8')
    return texts


def catalogue(name, *arguments):
    """The catalogue's text named name, each "{n}" replaced by arguments[n] as the
    core's Text does."""
    text = _catalogue()[name]
    return re.sub(r'\{(\d)\}', lambda m: str(arguments[int(m.group(1))]) if int(m.group(1)) < len(arguments)
                  else m.group(0), text)
