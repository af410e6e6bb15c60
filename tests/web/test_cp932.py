# SPDX-License-Identifier: MIT

"""The page's code page 932 (cp932.js) in headless Chromium against glibc iconv's
"CP932", which the desktop converts with: every byte, every lead byte before every
byte, every Unicode scalar value iconv writes, and a sample of those it refuses.
Where iconv refuses a unit, the desktop writes '?' and goes on after it (one byte
read, one character written), and so must the page."""

import array
import concurrent.futures
import ctypes
import ctypes.util
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

LEADS = [*range(0x81, 0xa0), *range(0xe0, 0xfd)]
# The sample of refused characters: all of the Basic Multilingual Plane, where the
# code page's neighbours are, and every STRIDE-th one above it.
STRIDE = 251

libc = ctypes.CDLL(ctypes.util.find_library('c'), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv_close.argtypes = [ctypes.c_void_p]
libc.iconv.restype = ctypes.c_ssize_t


def iconv(to, source, data, room, skip):
    """data converted by glibc's iconv from source to to, into at most room bytes,
    going on skip bytes after each unit iconv refuses (or finds cut off at the end);
    with the offset in data and in the output of each refusal."""
    cd = libc.iconv_open(to, source)
    if cd == ctypes.c_void_p(-1).value:
        raise OSError(ctypes.get_errno(), f'iconv_open {source} -> {to}')
    inbuf = ctypes.create_string_buffer(data, len(data) or 1)
    outbuf = ctypes.create_string_buffer(room)
    at, left = ctypes.c_void_p(ctypes.addressof(inbuf)), ctypes.c_size_t(len(data))
    put, free = ctypes.c_void_p(ctypes.addressof(outbuf)), ctypes.c_size_t(room)
    args = (ctypes.c_void_p(cd), ctypes.byref(at), ctypes.byref(left), ctypes.byref(put), ctypes.byref(free))
    refused, out = [], []
    # Once for each refusal: about a million times over every character.
    convert = libc.iconv
    while convert(*args) < 0 and left.value:
        where = at.value
        refused.append(where)
        out.append(put.value)
        at.value = where + skip
        left.value -= min(skip, left.value)
    libc.iconv_close(cd)
    assert left.value == 0 and free.value > 0, 'room too small'
    start = ctypes.addressof(inbuf), ctypes.addressof(outbuf)
    return outbuf.raw[:room - free.value], [(i - start[0], o - start[1]) for i, o in zip(refused, out)]


def iconv_from_cp932(sequences):
    """Each byte string as the desktop reads it: a byte iconv cannot start a
    character with, or a lead byte without its trail, is '?', and reading goes on
    at the next byte."""
    texts = []
    for sequence in sequences:
        text, refused = iconv(b'UTF-8', b'CP932', sequence, 4 * len(sequence) + 1, 1)
        for _, o in reversed(refused):
            text = text[:o] + b'?' + text[o:]
        texts.append(text.decode('utf-8'))
    return texts


def iconv_to_cp932(scalars, separator):
    """Each Unicode scalar value of scalars to its bytes in code page 932, or to None
    where iconv refuses it. The bytes of none of them may hold separator's."""
    # Each one followed by separator, so the output splits into one answer each, in
    # one run through iconv. WCHAR_T is glibc's own form of UCS-4, so the conversion
    # is one step.
    units = array.array('I', [separator]) * (2 * len(scalars))
    units[0::2] = array.array('I', scalars)
    assert units.itemsize == ctypes.sizeof(ctypes.c_wchar) == 4
    output, refused = iconv(b'CP932', b'WCHAR_T', units.tobytes(), 3 * len(units) + 1, 4)
    answers = output.split(bytes([separator]))[:-1]
    assert len(answers) == len(scalars), (len(answers), len(scalars))
    for i, _ in refused:
        assert answers[i // 8] == b'', hex(scalars[i // 8])
        answers[i // 8] = None
    return dict(zip(scalars, answers))


def iconv_all_to_cp932():
    """iconv_to_cp932 for every Unicode scalar value."""
    scalars = [c for c in range(0x110000) if c != 0x0a and not 0xd800 <= c < 0xe000]
    return {**iconv_to_cp932(scalars, 0x0a), **iconv_to_cp932([0x0a], 0x0d)}


# Reads each byte string (given as a Latin-1 text) with fromCp932.
FROM_CP932 = '''
const [sequences, done] = arguments;
import('./cp932.js').then(({fromCp932}) => done(
  sequences.map((s) => fromCp932(Uint8Array.from(s, (c) => c.charCodeAt(0))))
), (e) => done(String(e)));
'''

# Writes each text with toCp932; gives the bytes as Latin-1 texts.
TO_CP932 = '''
const [texts, done] = arguments;
import('./cp932.js').then(({toCp932}) => done(
  texts.map((t) => Array.from(toCp932(t), (b) => String.fromCharCode(b)).join(''))
), (e) => done(String(e)));
'''


class Cp932(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # iconv's long run over every character goes on while the browser starts.
        with concurrent.futures.ThreadPoolExecutor(1) as pool:
            written = pool.submit(iconv_all_to_cp932)
            cls.server = harness.Server()
            cls.driver = harness.start_browser()
            harness.open_page(cls.driver, cls.server.url)
            cls.driver.set_script_timeout(60)
            cls.written = written.result()

    @classmethod
    def tearDownClass(cls):
        harness.stop_browser(cls.driver)
        cls.server.stop()

    def assertSame(self, keys, page, desktop):
        """The page's answers equal iconv's, the last being all the others' input in
        a row, so that one character's end is the next one's start."""
        self.assertIsInstance(page, list, page)
        self.assertEqual(len(page), len(desktop))
        differ = [(key, p, d) for key, p, d in zip(keys, page[:-1], desktop) if p != d]
        self.assertEqual(differ[:20], [], f'{len(differ)} differ (key, page, iconv)')
        at = next((i for i, (p, d) in enumerate(zip(page[-1], desktop[-1])) if p != d),
                  min(len(page[-1]), len(desktop[-1])))
        self.assertTrue(page[-1] == desktop[-1],
                        f'in a row, from {at}: page {page[-1][at:at + 8]!r}, iconv {desktop[-1][at:at + 8]!r}')

    def test_bytes_read_as_iconv_reads_them(self):
        sequences = [bytes([b]) for b in range(0x100)]
        sequences += [bytes([lead, b]) for lead in LEADS for b in range(0x100)]
        sequences.append(b''.join(sequences))
        desktop = iconv_from_cp932(sequences)
        # The sample is alive: characters, refusals, and a refused pair read again from
        # its second byte.
        self.assertEqual(desktop[0x41], 'A')
        self.assertEqual(desktop[0x80], '?')
        self.assertEqual(desktop[0x81], '?')
        self.assertEqual(desktop[0x100 + LEADS.index(0x85) * 0x100 + 0x41], '?A')
        page = self.driver.execute_async_script(FROM_CP932, [s.decode('latin-1') for s in sequences])
        self.assertSame([s.hex() for s in sequences], page, desktop)

    def test_characters_written_as_iconv_writes_them(self):
        desktop = self.written
        written = [c for c, b in desktop.items() if b is not None]
        refused = [c for c, b in desktop.items() if b is None and (c < 0x10000 or c % STRIDE == 0)]
        # The sample is alive: ASCII as it is, characters of two bytes, refusals.
        self.assertEqual([desktop[c] for c in (0x00, 0x0a, 0x41, 0x7f)], [b'\0', b'\n', b'A', b'\x7f'])
        self.assertGreater(sum(len(desktop[c]) == 2 for c in written), 7000)
        self.assertGreater(len(refused), 50000)
        points = written + refused
        expected = [('?' if desktop[c] is None else desktop[c].decode('latin-1')) for c in points]
        texts = [chr(c) for c in points]
        page = self.driver.execute_async_script(TO_CP932, texts + [''.join(texts)])
        self.assertSame([hex(c) for c in points], page, expected + [''.join(expected)])


if __name__ == '__main__':
    unittest.main()
