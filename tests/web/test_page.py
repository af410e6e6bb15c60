# SPDX-License-Identifier: MIT

"""The page in headless Chromium: the core's pictures on its canvas, the
commands, the register's bytes, printing, the phone layout, offline use, size and
time. Run one class or test by name, e.g. `python3 test_page.py Commands`."""

import base64
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
catalogue = harness.catalogue


def named(name, date):
    """A listed entry's label with its name."""
    return catalogue('NamedEntryLabel', name, date)


# Sets the controls: era codes and field texts, as a user would leave them.
SET_FIELDS = '''
const [f] = arguments;
const era = (group, code) => { document.querySelector(`input[name="${group}"][value="${code}"]`).checked = true; };
era('RadioGroup1', f[0]); Edit1.value = f[1]; Edit2.value = f[2]; Edit3.value = f[3];
era('RadioGroup2', f[4]); Edit4.value = f[5]; Edit5.value = f[6];
'''

# The controls as they stand: era codes and field texts.
GET_FIELDS = '''
const era = (group) => document.querySelector(`input[name="${group}"]:checked`).value;
return [era('RadioGroup1'), Edit1.value, Edit2.value, Edit3.value, era('RadioGroup2'), Edit4.value, Edit5.value];
'''

# Compares Image1 with a picture (a data URL) in every pixel outside the text
# cells, each widened by a pixel on every side for ink that leaves its cell (a
# parenthesis reaches below it). Gives the count of other differing pixels, the
# first of them, and the page's cells.
COMPARE = '''
const [url, cells, done] = arguments;
(async () => {
  const image = new Image();
  image.src = url;
  await image.decode();
  const c = document.createElement('canvas');
  c.width = image.width; c.height = image.height;
  const cx = c.getContext('2d');
  cx.drawImage(image, 0, 0);
  const W = image.width, H = image.height;
  const canvas = document.getElementById('Image1');
  if (canvas.width !== W || canvas.height !== H) return done({size: [canvas.width, canvas.height]});
  const a = cx.getImageData(0, 0, W, H).data;
  const b = canvas.getContext('2d').getImageData(0, 0, W, H).data;
  const pageCells = window.norbex.textCells().map((k) => [k.x, k.y, k.w, k.h, k.text]);
  const text = new Uint8Array(W * H);
  for (const [x, y, w, h] of cells.concat(pageCells)) {
    for (let j = Math.max(0, y - 1); j < Math.min(H, y + h + 1); ++j)
      for (let i = Math.max(0, x - 1); i < Math.min(W, x + w + 1); ++i) text[j * W + i] = 1;
  }
  let count = 0, first = null;
  for (let i = 0; i < W * H; ++i) {
    const k = 4 * i;
    if (text[i] || (a[k] === b[k] && a[k + 1] === b[k + 1] && a[k + 2] === b[k + 2])) continue;
    if (++count === 1) first = [i % W, Math.floor(i / W), [a[k], a[k + 1], a[k + 2]], [b[k], b[k + 1], b[k + 2]]];
  }
  done({count, first, cells: pageCells});
})().catch((e) => done({error: String(e)}));
'''


# Compares Image1 with the core's pixels, and counts the text cells without ink: a
# pixel unlike the cell's top-left one (its brush colour) in a cell of a text that
# is not blank.
SHOWN = '''
const canvas = document.getElementById('Image1');
const W = canvas.width, H = canvas.height;
const shown = canvas.getContext('2d').getImageData(0, 0, W, H).data;
const core = window.norbex.pixels();
if (core.length !== shown.length) return {size: [W, H, core.length]};
let differ = 0, first = null, coloured = 0;
for (let i = 0; i < shown.length; i += 4) {
  if (core[i] !== 255 || core[i + 1] !== 255 || core[i + 2] !== 255) ++coloured;
  if (shown[i] === core[i] && shown[i + 1] === core[i + 1] && shown[i + 2] === core[i + 2]) continue;
  if (++differ === 1) first = [(i / 4) % W, Math.floor(i / 4 / W), [...core.slice(i, i + 3)], [...shown.slice(i, i + 3)]];
}
const blank = [];
for (const {x, y, w, h, text} of window.norbex.textCells()) {
  if (!text.trim()) continue;
  const at = (i, j) => 4 * (j * W + i);
  const brush = at(x, y);
  let ink = false;
  for (let j = Math.max(0, y); j < Math.min(H, y + h) && !ink; ++j)
    for (let i = Math.max(0, x); i < Math.min(W, x + w) && !ink; ++i)
      ink = [0, 1, 2].some((k) => core[at(i, j) + k] !== core[brush + k]);
  if (!ink && x >= 0 && y >= 0 && x < W && y < H) blank.push(text);
}
return {differ, first, coloured, blank, cells: window.norbex.textCells().length};
'''

# A chart with void months and the 節入り, a note over it, and a refused month.
# Of the texts on a picture (arguments[0]) at its texts' pixel size (arguments[1],
# by default the chart's at the canvas's ratio), those put together from their
# characters' glyphs, and those whose glyphs differ from the text drawn whole.
COMPOSED = """
const [which, size] = arguments;
const ratio = Math.round(document.getElementById('Image1').width / 721 * 64) / 64;
return window.norbex.composedAsDrawn(which, size || Math.round(12 * ratio));
"""

SHOWN_FIELDS = [['0', '2000', '1', '1', '0', '2026', '12'],
                ['0', '2000', '1', '1', '0', '2026', '1x'],
                ['0', '2000', '1', '1', '0', '1999', '1']]


def run_command(driver, name):
    """Runs a command as its button does and waits for it to end; a dialog it opens
    is left open."""
    driver.set_script_timeout(10)
    return driver.execute_async_script(f'''
        const done = arguments[0];
        const ended = window.norbex.{name}();
        const open = (id) => document.getElementById(id).open;
        const poll = () => open('Message') ? done('dialog') : open('NameDialog') ? done('name') : setTimeout(poll, 5);
        ended.then(() => window.norbex.idle()).then(() => done('done'));
        poll();''')


def dialog_text(driver):
    return driver.execute_script(
        "const d = document.getElementById('Message'); return d.open ? document.getElementById('MessageText').textContent : null;")


class PageCase(unittest.TestCase):
    width, height, ratio, mobile = 1280, 800, 1, False

    def setUp(self):
        self.server = harness.Server()
        self.driver = harness.start_browser(self.width, self.height, self.ratio, self.mobile)
        harness.open_page(self.driver, self.server.url)

    def tearDown(self):
        harness.stop_browser(self.driver)
        if self.server:
            self.server.stop()

    def set_fields(self, fields):
        self.driver.execute_script(SET_FIELDS, fields)

    def fields(self):
        return self.driver.execute_script(GET_FIELDS)

    def check_shown(self):
        """After each drawing of SHOWN_FIELDS, Image1 shows the core's pixels as they
        are, with ink in every text's cell, and the texts put together from their
        characters' glyphs have the glyphs of the same texts drawn whole."""
        for fields in SHOWN_FIELDS:
            self.set_fields(fields)
            if run_command(self.driver, 'Button1Click') == 'dialog':
                self.driver.execute_script("document.getElementById('Message').close()")
                # The note goes on the picture once the box is closed.
                self.driver.execute_async_script('window.norbex.idle().then(arguments[0])')
            result = self.driver.execute_script(SHOWN)
            self.assertEqual(result.get('differ'), 0, f'{fields}: {result}')
            self.assertGreater(result['coloured'], 1000, fields)
            self.assertGreater(result['cells'], 0, fields)
            self.assertEqual(result['blank'], [], fields)
            composed = self.driver.execute_script(COMPOSED, 'chart')
            self.assertEqual(composed['differ'], [], fields)
            self.assertTrue(composed['composed'], fields)

    def labels(self):
        return self.driver.execute_script(
            "return [...document.getElementById('ComboBox1').options].filter((o) => o.value !== '').map((o) => o.text)")

    def stored(self):
        return self.driver.execute_script(
            "const s = localStorage.getItem('Norbex/Biodata.txt'); return s && [...s].map((c) => c.charCodeAt(0))")

    def import_file(self, directory, content):
        path = os.path.join(directory, 'Biodata.txt')
        with open(path, 'wb') as file:
            file.write(content)
        self.driver.find_element('id', 'ImportRegister').send_keys(path)

    def wait(self, condition):
        for _ in range(200):
            if condition():
                return
            self.driver.execute_script('return 0')
        self.fail('timed out')

    def register(self, name, key=Keys.ENTER):
        """The register command with name typed into the name dialog."""
        self.assertEqual(run_command(self.driver, 'R1Click'), 'name')
        edit = self.driver.find_element('id', 'NameEdit')
        edit.clear()
        edit.send_keys(name + key)
        self.wait(lambda: not self.driver.execute_script("return document.getElementById('NameDialog').open"))

    def close_dialog(self, key):
        self.driver.switch_to.active_element.send_keys(key)
        self.assertIsNone(dialog_text(self.driver))


def read_pgm(path):
    """The width, height and grey bytes of a binary PGM file."""
    with open(path, 'rb') as file:
        data = file.read()
    fields = data.split(maxsplit=4)
    assert fields[0] == b'P5' and fields[3] == b'255', fields[:4]
    return int(fields[1]), int(fields[2]), fields[4]


def first_dark(pixels, width, y):
    row = pixels[y * width:(y + 1) * width]
    return next((x for x, value in enumerate(row) if value < 80), None)


def last_dark(pixels, width, y):
    row = pixels[y * width:(y + 1) * width]
    return next((width - 1 - x for x, value in enumerate(reversed(row)) if value < 80), None)


class Charts(PageCase):
    def test_canvas_shows_the_core_pixels(self):
        self.check_shown()

    def test_a_new_size_draws_the_chart_and_its_note_again(self):
        self.set_fields(['0', '2000', '1', '1', '0', '2026', '1x'])
        self.assertEqual(run_command(self.driver, 'Button1Click'), 'dialog')
        self.driver.execute_script("document.getElementById('Message').close()")
        self.driver.execute_async_script('window.norbex.idle().then(arguments[0])')
        before = self.driver.execute_script('return window.norbex.textCells().map((k) => k.text)')
        # A narrower box on the screen: fewer device pixels, drawn at their ratio.
        self.driver.execute_script("document.getElementById('Image1').style.width = '640px'")
        self.wait(lambda: self.driver.execute_script("return document.getElementById('Image1').width") == 640)
        self.driver.execute_async_script('window.norbex.idle().then(arguments[0])')
        self.assertEqual(self.driver.execute_script('return window.norbex.textCells().map((k) => k.text)'), before)
        result = self.driver.execute_script(SHOWN)
        self.assertEqual(result.get('differ'), 0, result)
        self.assertEqual(result['blank'], [])


class Commands(PageCase):
    def test_controls_carry_the_window_names_and_texts(self):
        found = self.driver.execute_script('''
            const items = (group) => [...document.querySelectorAll(`input[name="${group}"]`)]
              .map((i) => [i.value, i.parentElement.textContent]);
            const text = (id) => document.getElementById(id).textContent;
            return {title: document.title, eras: [items('RadioGroup1'), items('RadioGroup2')],
                    captions: ['Button1', 'Button2', 'Button3', 'Print1', 'R1', 'Label1', 'Label5'].map(text),
                    kinds: ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'ComboBox1', 'Image1', 'ImportRegister', 'ExportRegister']
                      .map((id) => document.getElementById(id).tagName + (document.getElementById(id).type || ''))};''')
        eras = [['0', '西暦'], ['5', '令和'], ['1', '平成'], ['2', '昭和'], ['3', '大正'], ['4', '明治']]
        self.assertEqual(found['title'], catalogue('ProgramName'))
        self.assertEqual(found['eras'], [eras, eras])
        self.assertEqual(found['captions'], [catalogue(name).replace('&', '') for name in (
            'DisplayButton', 'PreviousMonthButton', 'NextMonthButton', 'PrintMenu', 'RegisterMenu', 'BirthDateLabel',
            'ExaminedMonthLabel')])
        self.assertEqual(found['kinds'], ['INPUTtext'] * 5 + ['SELECTselect-one', 'CANVAS', 'INPUTfile', 'BUTTONbutton'])

    def test_month_steps_roll_the_eras(self):
        steps = [
            (['0', '1960', '1', '1', '2', '63', '12'], 'Button3Click', ['1', '1', '1']),
            (None, 'Button2Click', ['2', '63', '12']),
            (['0', '1960', '1', '1', '1', '31', '4'], 'Button3Click', ['5', '1', '5']),
            (None, 'Button2Click', ['1', '31', '4']),
        ]
        for start, command, expected in steps:
            if start:
                self.set_fields(start)
            self.assertEqual(run_command(self.driver, command), 'done')
            self.assertEqual(self.fields()[4:], expected)
            # The chart of the new month is drawn: its day rows are among the texts.
            cells = self.driver.execute_script('return window.norbex.textCells().map((c) => c.text)')
            self.assertIn('31' if expected[2] in ('12', '1', '5') else '30', cells)
        # 今月 returns to the page's own month, in 令和 as examined, keeping the birth date.
        self.set_fields(['0', '1960', '1', '1', '5', '1', '5'])
        self.driver.execute_script('window.norbex.setClock(2031, 7, 20)')
        self.assertEqual(run_command(self.driver, 'Today1Click'), 'done')
        self.assertEqual(self.fields(), ['0', '1960', '1', '1', '5', '13', '7'])

    def test_bad_field_shows_the_dialog_and_the_note_and_changes_nothing_else(self):
        before_fields = ['0', '1970', '10', '26', '0', '2020', '1']
        self.set_fields(before_fields)
        run_command(self.driver, 'Button1Click')
        before = self.driver.execute_script("return document.getElementById('Image1').toDataURL()")
        cells = self.driver.execute_script('return window.norbex.textCells().map((k) => [k.x, k.y, k.w, k.h, k.text])')
        bad = ['0', '19７0', '10', '26', '0', '2020', '1']
        self.set_fields(bad)
        self.assertEqual(run_command(self.driver, 'Button1Click'), 'dialog')
        self.assertEqual(dialog_text(self.driver), catalogue('InputErrorMessage'))
        self.assertEqual(self.driver.switch_to.active_element.get_attribute('id'), 'MessageOK')
        self.assertEqual(self.driver.execute_script("return document.getElementById('Message').getAttribute('role')"),
                         'alertdialog')
        self.close_dialog(Keys.ENTER)
        self.assertEqual(self.fields(), bad)
        after = self.driver.execute_script('return window.norbex.textCells().map((k) => [k.x, k.y, k.w, k.h, k.text])')
        # The note is written over the chart, which stays as it was around it.
        self.assertEqual(after[:len(cells)], cells)
        self.assertEqual(len(after), len(cells) + 1)
        note = after[-1]
        self.assertEqual(note[:2], [200, 180])
        self.assertEqual(note[4], catalogue('InputMethodNote'))
        result = self.driver.execute_async_script(COMPARE, before, [])
        self.assertEqual(result.get('count'), 0, result)

    def test_the_steps_stop_at_the_charts_years_and_a_new_note_replaces_the_old(self):
        year_range = catalogue('YearRangeMessage', 1000, 2999, catalogue('ExaminedMonthLabel'))
        for fields, command in [(['0', '1970', '10', '26', '0', '2999', '12'], 'Button3Click'),
                                (['0', '1970', '10', '26', '0', '2147483647', '12'], 'Button3Click')]:
            self.set_fields(fields)
            self.assertEqual(run_command(self.driver, command), 'dialog')
            self.assertEqual(dialog_text(self.driver), year_range)
            self.close_dialog(Keys.ENTER)
            self.assertEqual(self.fields(), fields)
        notes = lambda: self.driver.execute_script(
            'return window.norbex.textCells().filter((k) => k.x === 200 && k.y === 180).map((k) => k.text)')
        self.assertEqual(set(notes()), {year_range})
        self.set_fields(['0', '1970', '10', '26', '0', '2999', '13'])
        self.assertEqual(run_command(self.driver, 'Button1Click'), 'dialog')
        self.close_dialog(Keys.ENTER)
        self.driver.execute_async_script('window.norbex.idle().then(arguments[0])')
        self.assertEqual(notes(), [catalogue('MonthRangeMessage', 1, 12, catalogue('ExaminedMonthLabel'))])

    def test_refused_month(self):
        self.set_fields(['0', '2000', '1', '1', '0', '1999', '12'])
        self.assertEqual(run_command(self.driver, 'Button1Click'), 'dialog')
        self.assertEqual(dialog_text(self.driver), catalogue('RefusalMessage'))
        self.close_dialog(Keys.ESCAPE)
        cells = self.driver.execute_script('return window.norbex.textCells().map((k) => [k.x, k.y, k.text])')
        self.assertEqual(cells, [[250, 180, catalogue('RefusalNote')]])

    def test_keyboard_cursor_reads_the_days(self):
        self.set_fields(['0', '1970', '10', '26', '0', '2020', '2'])
        run_command(self.driver, 'Button1Click')
        self.driver.find_element('id', 'ComboBox1').send_keys(Keys.TAB)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute('id'), 'Image1')
        self.driver.switch_to.active_element.send_keys(Keys.END)
        text = self.driver.find_element('id', 'DayText').get_attribute('textContent')
        self.assertTrue(text.startswith('2020年2月29日'), text)
        self.driver.switch_to.active_element.send_keys(Keys.HOME, Keys.ARROW_RIGHT)
        text = self.driver.find_element('id', 'DayText').get_attribute('textContent')
        self.assertTrue(text.startswith('2020年2月2日'), text)
        self.assertEqual(self.driver.find_element('id', 'DayText').get_attribute('aria-live'), 'polite')


# A register file as the desktop writes it after more than seven registrations: eight
# entries, most recent first, then the end mark's group, whose three lines after "*"
# hold the date of the entry given up last. One year was edited by hand into
# full-width digits, which code page 932 holds in two bytes each.
DESKTOP_REGISTER = b'\r\n'.join([
    b'2', b'45', b'10', b'26',
    b'0', b'1970', b'10', b'26',
    b'1', b'3', b'2', b'28',
    b'5', b'2', b'12', b'31',
    b'3', b'12', b'7', b'30',
    b'4', b'30', b'1', b'1',
    b'0', b'2000', b'1', b'1',
    b'2', b'64', b'1', b'7',
    b'*', b'3', b'2', b'28',
]) + b'\r\n'
DESKTOP_LABELS = ['昭和45/10/26', '西暦1970/10/26', '平成3/2/28', '令和2/12/31', '大正12/7/30',
                  '明治30/1/1', '西暦2000/1/1', '昭和64/1/7']


class Register(PageCase):
    def import_replacing(self, directory, content):
        """Imports content over a register with entries: the page asks first."""
        self.import_file(directory, content)
        self.wait(lambda: dialog_text(self.driver) is not None)
        self.assertEqual(dialog_text(self.driver), catalogue('ImportQuestion'))
        self.close_dialog(Keys.ENTER)

    def test_import_and_export_keep_the_desktop_bytes(self):
        self.assertEqual(bytes(self.stored()), b'0\r\n1970\r\n10\r\n26\r\n*\r\n')
        with tempfile.TemporaryDirectory() as directory:
            # Cancel keeps the register.
            self.import_file(directory, DESKTOP_REGISTER)
            self.wait(lambda: dialog_text(self.driver) is not None)
            self.close_dialog(Keys.ESCAPE)
            self.assertEqual(bytes(self.stored()), b'0\r\n1970\r\n10\r\n26\r\n*\r\n')
            self.import_replacing(directory, DESKTOP_REGISTER)
            self.wait(lambda: len(self.labels()) == 8)
            self.assertEqual(self.labels(), DESKTOP_LABELS)
            self.assertEqual(bytes(self.stored()), DESKTOP_REGISTER)
            self.assertEqual(self.fields()[:4], ['2', '45', '10', '26'])
            downloads = os.path.join(directory, 'downloads')
            os.mkdir(downloads)
            self.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
            self.driver.find_element('id', 'ExportRegister').click()
            exported = os.path.join(downloads, 'Biodata.txt')
            self.wait(lambda: os.path.exists(exported) and os.path.getsize(exported) == len(DESKTOP_REGISTER))
            with open(exported, 'rb') as file:
                self.assertEqual(file.read(), DESKTOP_REGISTER)

            # A file with a line over 1 MiB does not read: the desktop's message, and
            # nothing changes.
            self.import_file(directory, b'0\r\n' + b'1' * (1 << 20) + b'\r\n1\r\n1\r\n*\r\n')
            self.wait(lambda: dialog_text(self.driver) is not None)
            self.assertTrue(dialog_text(self.driver).startswith(catalogue('NotReadMessage', 'Biodata.txt', '')),
                            dialog_text(self.driver))
            self.close_dialog(Keys.ENTER)
            self.assertEqual(self.labels(), DESKTOP_LABELS)
            self.assertEqual(bytes(self.stored()), DESKTOP_REGISTER)

    def test_an_import_of_ten_named_entries_keeps_the_names_of_the_newest_eight(self):
        entries = b''.join(b'0\r\n1970\r\n1\r\n%d\r\n' % i for i in range(1, 11))
        names = b''.join(b'name%d=P%d\r\n' % (i, i) for i in range(1, 11))
        kept = catalogue('ImportKeptNewestMessage', 'Biodata.txt', 10, 8)
        with tempfile.TemporaryDirectory() as directory:
            self.import_file(directory, entries + b'*\r\n\r\n\r\n\r\n' + names)
            self.wait(lambda: dialog_text(self.driver) == catalogue('ImportQuestion'))
            # The message follows the question's answer.
            self.driver.switch_to.active_element.send_keys(Keys.ENTER)
            self.wait(lambda: dialog_text(self.driver) == kept)
            self.close_dialog(Keys.ENTER)
        self.assertEqual(self.labels(), [named(f'P{i}', f'西暦1970/1/{i}') for i in range(1, 9)])
        self.assertTrue(bytes(self.stored()).endswith(b'*\r\n1970\r\n1\r\n9\r\n' + names[:names.index(b'name9')]))

    def test_register_command_keeps_eight_and_checks_the_fields_first(self):
        with tempfile.TemporaryDirectory() as directory:
            self.import_replacing(directory, DESKTOP_REGISTER)
            self.wait(lambda: len(self.labels()) == 8)
        self.set_fields(['1', '7', '7', '7', '0', '2026', '1'])
        self.register('')
        self.assertEqual(self.labels(), ['平成7/7/7'] + DESKTOP_LABELS[:7])
        # The oldest entry is given up and its date follows the end mark.
        self.assertTrue(bytes(self.stored()).endswith(b'*\r\n64\r\n1\r\n7\r\n'))
        before = self.stored()
        self.set_fields(['0', '19x0', '1', '1', '0', '2026', '1'])
        self.assertEqual(run_command(self.driver, 'R1Click'), 'dialog')
        self.assertEqual(dialog_text(self.driver), catalogue('InputErrorMessage'))
        self.close_dialog(Keys.ENTER)
        self.assertEqual(self.stored(), before)
        self.assertEqual(self.labels()[0], '平成7/7/7')
        # Choosing an entry puts it into the birth-date fields and draws its chart.
        Select(self.driver.find_element('id', 'ComboBox1')).select_by_index(3)
        self.wait(lambda: self.fields()[:4] == ['0', '1970', '10', '26'])

    def test_names_are_asked_listed_kept_and_printed(self):
        self.set_fields(['2', '45', '10', '26', '0', '2026', '12'])
        # Typed with a combining voiced mark, kept composed.
        self.register('山田か\u3099子')
        self.assertEqual(self.labels()[0], named('山田が子', '昭和45/10/26'))
        self.assertEqual(self.driver.execute_script("return document.getElementById('ComboBox1').options[0].text"),
                         '山田が子')
        # Registering the date again offers its name; Escape registers nothing.
        self.assertEqual(run_command(self.driver, 'R1Click'), 'name')
        self.assertEqual(self.driver.find_element('id', 'NameEdit').get_attribute('value'), '山田が子')
        self.driver.find_element('id', 'NameEdit').send_keys(Keys.ESCAPE)
        self.wait(lambda: not self.driver.execute_script("return document.getElementById('NameDialog').open"))
        self.assertEqual(len(self.labels()), 2)
        self.driver.execute_script('window.print = () => {}')
        run_command(self.driver, 'Print1Click')
        cells = [c['text'] for c in self.driver.execute_script('return window.norbex.printCells()')]
        self.assertIn(catalogue('TitleLine', '山田が子', '昭和45', 10, 26, 56, 2026, 12), cells)


class Tabs(PageCase):
    """Two tabs on one register, storage the browser refuses, and bad imports."""

    def test_two_tabs_keep_each_others_entries(self):
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window('tab')
        harness.open_page(self.driver, self.server.url)
        second = self.driver.current_window_handle
        self.driver.switch_to.window(first)
        self.set_fields(['0', '1981', '1', '1', '0', '2026', '12'])
        self.register('A')
        self.driver.switch_to.window(second)
        # The second tab's list follows the first's registration.
        self.wait(lambda: len(self.labels()) == 2)
        self.set_fields(['0', '1982', '2', '2', '0', '2026', '12'])
        self.register('')
        self.assertEqual(self.labels(), ['西暦1982/2/2', named('A', '西暦1981/1/1'), '西暦1970/10/26'])
        self.driver.switch_to.window(first)
        self.wait(lambda: len(self.labels()) == 3)

    def test_a_bad_import_changes_nothing_even_after_a_reload(self):
        before = self.stored()
        with tempfile.TemporaryDirectory() as directory:
            # A file of no bytes, and one of bytes no text has.
            for content, cause in ((b'', catalogue('ImportEmptyCause')),
                                   (b'\xff\xfe0\x00\r\x00\n\x00', catalogue('ImportBadLineCause', 1))):
                self.import_file(directory, content)
                self.wait(lambda: dialog_text(self.driver) is not None)
                self.assertEqual(dialog_text(self.driver), catalogue('NotReadMessage', 'Biodata.txt', cause))
                self.close_dialog(Keys.ENTER)
        self.driver.refresh()
        harness.wait_ready(self.driver)
        self.assertEqual(self.stored(), before)
        self.assertEqual(self.labels(), ['西暦1970/10/26'])

    def test_the_closed_list_steps_from_entry_to_entry(self):
        for fields in (['0', '1981', '1', '1'], ['0', '1982', '2', '2']):
            self.set_fields(fields + ['0', '2026', '12'])
            self.register('')
        box = self.driver.find_element('id', 'ComboBox1')
        Select(box).select_by_index(1)
        self.wait(lambda: self.fields()[:4] == ['0', '1982', '2', '2'])
        box.send_keys(Keys.ARROW_DOWN)
        self.wait(lambda: self.fields()[:4] == ['0', '1981', '1', '1'])
        box.send_keys(Keys.ARROW_DOWN)
        self.wait(lambda: self.fields()[:4] == ['0', '1970', '10', '26'])

    def test_an_entry_is_renamed_and_removed_after_one_question(self):
        self.set_fields(['0', '1981', '1', '1', '0', '2026', '12'])
        self.register('A')
        self.assertEqual(run_command(self.driver, 'RenameEntryClick'), 'name')
        edit = self.driver.find_element('id', 'NameEdit')
        self.assertEqual(edit.get_attribute('value'), 'A')
        edit.clear()
        edit.send_keys('B' + Keys.ENTER)
        self.wait(lambda: self.labels() == [named('B', '西暦1981/1/1'), '西暦1970/10/26'])
        self.assertEqual(run_command(self.driver, 'RemoveEntryClick'), 'dialog')
        self.assertEqual(dialog_text(self.driver), catalogue('RemoveQuestion', named('B', '西暦1981/1/1')))
        self.close_dialog(Keys.ENTER)
        self.wait(lambda: self.labels() == ['西暦1970/10/26'])


class BlockedStorage(PageCase):
    def setUp(self):
        self.server = harness.Server()
        self.driver = harness.start_browser(self.width, self.height, self.ratio, self.mobile)
        # What a browser that blocks the page's storage does.
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            for (const name of ['getItem', 'setItem']) {
              Storage.prototype[name] = () => { throw new DOMException('blocked', 'SecurityError'); };
            }"""})
        self.driver.get(self.server.url)
        harness.wait_ready(self.driver)

    def test_says_so_once_at_start_and_at_each_registration(self):
        self.wait(lambda: dialog_text(self.driver) is not None)
        self.assertEqual(dialog_text(self.driver), catalogue('StorageUnavailableMessage'))
        self.close_dialog(Keys.ENTER)
        self.set_fields(['0', '1981', '1', '1', '0', '2026', '12'])
        self.assertEqual(run_command(self.driver, 'R1Click'), 'name')
        self.driver.find_element('id', 'NameEdit').send_keys(Keys.ENTER)
        self.wait(lambda: dialog_text(self.driver) is not None)
        self.assertEqual(dialog_text(self.driver), catalogue('NotStoredMessage'))
        self.close_dialog(Keys.ENTER)
        self.assertEqual(self.labels(), ['西暦1981/1/1', '西暦1970/10/26'])


class Printing(PageCase):
    def print_cells(self):
        return [c['text'] for c in self.driver.execute_script('return window.norbex.printCells()')]

    def test_print_gives_the_cores_printed_page_on_one_page(self):
        self.set_fields(['2', '45', '10', '26', '0', '2026', '12'])
        self.driver.execute_script('window.print = () => { window.printed = (window.printed || 0) + 1; }')
        self.driver.find_element('id', 'Print1').click()
        self.assertTrue(self.driver.execute_script('return window.printed === 1'))
        self.assertIn(catalogue('TitleLine', catalogue('NoName'), '昭和45', 10, 26, 56, 2026, 12), self.print_cells())
        # The printed page's texts at its 60 pixels.
        composed = self.driver.execute_script(COMPOSED, 'print', 60)
        self.assertEqual(composed['differ'], [])
        self.assertGreater(len(composed['composed']), 10)
        pdf = base64.b64decode(self.driver.print_page())
        with tempfile.NamedTemporaryFile(suffix='.pdf') as file:
            file.write(pdf)
            file.flush()
            info = subprocess.run(['pdfinfo', file.name], check=True, capture_output=True, text=True).stdout
            text = subprocess.run(['pdftotext', file.name, '-'], check=True, capture_output=True, text=True).stdout
        self.assertRegex(info, r'Pages:\s+1\n')
        # None of the controls is printed.
        for control in ('RegisterMenu', 'DisplayButton'):
            self.assertNotIn(catalogue(control).split('(&')[0], text)

    def test_the_printed_chart_fills_a4_landscape_with_lines_that_show(self):
        """As the browser prints with the page's own page size: read at 600 dpi."""
        self.set_fields(['2', '45', '10', '26', '0', '2026', '12'])
        self.assertEqual(run_command(self.driver, 'Button1Click'), 'done')
        pdf = base64.b64decode(self.driver.execute_cdp_cmd(
            'Page.printToPDF', {'preferCSSPageSize': True, 'printBackground': True})['data'])
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'page.pdf')
            with open(path, 'wb') as file:
                file.write(pdf)
            info = subprocess.run(['pdfinfo', path], check=True, capture_output=True, text=True).stdout
            self.assertRegex(info, r'Pages:\s+1\n')
            self.assertRegex(info, r'Page size:\s+841\.\d+ x 59[45]\.\d+ pts')  # A4 landscape
            subprocess.run(['pdftoppm', '-r', '600', '-gray', '-singlefile', path, os.path.join(folder, 'page')],
                           check=True)
            width, height, pixels = read_pgm(os.path.join(folder, 'page.pgm'))
        dpi = 600
        inner = (297 - 20) / 25.4 * dpi
        dark = lambda x, y: pixels[y * width + x] < 80
        columns = [x for y in range(0, height, 8) for x in (first_dark(pixels, width, y), last_dark(pixels, width, y))
                   if x is not None]
        left, right = min(columns), max(columns)
        self.assertLessEqual(abs(left - (width - 1 - right)), 0.05 * width, (left, right))
        # The chart area's frame: its top line a third of the way in, and its length.
        x = left + (right - left) // 3
        top = next(y for y in range(height) if dark(x, y))
        line = next(n for n in range(height - top) if not dark(x, top + n))
        self.assertGreaterEqual(line, 0.3 / 25.4 * dpi, 'the frame is at least 0.3 mm')
        end = x
        while end + 1 < width and dark(end + 1, top + line // 2):
            end += 1
        self.assertGreaterEqual(end - left, 0.85 * inner, (left, end))

    def test_the_browsers_print_after_a_refusal_shows_no_earlier_chart(self):
        self.set_fields(['0', '1970', '10', '26', '0', '1960', '1'])
        self.assertEqual(run_command(self.driver, 'Button1Click'), 'dialog')
        self.close_dialog(Keys.ENTER)
        self.driver.print_page()
        self.assertEqual(self.print_cells(), [])


class Planning(PageCase):
    def setUp(self):
        super().setUp()
        self.set_fields(['0', '1970', '10', '26', '0', '2027', '3'])

    def is_open(self, dialog):
        return self.driver.execute_script(f"return document.getElementById('{dialog}').open")

    def open_calendar(self):
        self.driver.find_element('id', 'ExportCalendar1').click()
        self.wait(lambda: self.is_open('CalendarDialog'))

    def test_the_calendar_dialog_downloads_the_shown_persons_ics(self):
        import datetime
        import icalendar
        import zoneinfo
        self.open_calendar()
        prefill = self.driver.execute_script('''
            const v = (id) => document.getElementById(id);
            return [v('CalendarFrom').value, v('CalendarMonths').value, v('CalendarAlmanac').checked,
                    v('CalendarAlarmOn').checked, v('CalendarAlarm').disabled,
                    document.activeElement.id, v('CalendarAlarmKinds').disabled,
                    [...v('CalendarAlarmKinds').querySelectorAll('label')].map(
                        (l) => [l.textContent, l.firstChild.value, l.firstChild.checked])];''')
        # The reminder's kinds as the core offers them: those that warn checked.
        self.assertEqual(prefill, ['2027-03', '12', False, False, True, 'CalendarFrom', True, [
            [catalogue('AlarmKindCritical'), 'critical', True], [catalogue('AlarmKindTenchusatsu'), 'tenchusatsu', True],
            [catalogue('AlarmKindTenchusatsuMonth'), 'tenchusatsu-month', True],
            [catalogue('AlarmKindTenchusatsuYear'), 'tenchusatsu-year', True],
            [catalogue('AlarmKindTensha'), 'tensha', False], [catalogue('AlarmKindIchiryu'), 'ichiryu', False],
            [catalogue('AlarmKindTaian'), 'taian', False]]])
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(self.is_open('CalendarDialog'))

        with tempfile.TemporaryDirectory() as downloads:
            self.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
            self.open_calendar()
            # A field the core cannot read is told, and the dialog stays for the fix.
            self.driver.execute_script("CalendarMonths.value = '0'")
            self.driver.find_element('id', 'CalendarOK').click()
            self.wait(lambda: dialog_text(self.driver) is not None)
            self.assertEqual(dialog_text(self.driver), catalogue('CalendarMonthsError', catalogue('CalendarMonthsLabel'), '', 1, 120))
            self.close_dialog(Keys.ENTER)
            self.assertTrue(self.is_open('CalendarDialog'))
            self.driver.execute_script("CalendarMonths.value = '2'")
            self.driver.find_element('id', 'CalendarAlmanac').click()
            self.driver.find_element('id', 'CalendarAlarmOn').click()
            self.assertEqual(self.driver.execute_script('return CalendarAlarm.value'), '08:00')
            self.assertFalse(self.driver.execute_script('return CalendarAlarmKinds.disabled'))
            self.driver.find_element('id', 'CalendarAlarmKind_critical').click()
            self.driver.find_element('id', 'CalendarAlarmKind_taian').click()
            # The reminders stand at the browser's time, here New York's, whose clocks
            # change on 14 March 2027.
            self.driver.execute_cdp_cmd('Emulation.setTimezoneOverride', {'timezoneId': 'America/New_York'})
            # A reminder without its time is told, not dropped.
            self.driver.execute_script("CalendarAlarm.value = ''")
            self.driver.find_element('id', 'CalendarOK').click()
            self.wait(lambda: dialog_text(self.driver) is not None)
            self.assertEqual(dialog_text(self.driver), catalogue('CalendarAlarmError', catalogue('CalendarAlarmLabel')))
            self.close_dialog(Keys.ENTER)
            self.driver.execute_script("CalendarAlarm.value = '07:30'")
            self.driver.find_element('id', 'CalendarMonths').send_keys(Keys.ENTER)
            path = os.path.join(downloads, '1970-10-26.ics')
            self.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0)
            self.assertFalse(self.is_open('CalendarDialog'))
            with open(path, 'rb') as file:
                data = file.read()
        self.assertTrue(all(len(line) <= 75 for line in data.split(b'\r\n')))
        calendar = icalendar.Calendar.from_ical(data)
        self.assertEqual(str(calendar['X-WR-CALNAME']), catalogue('UnnamedCalendarName', '1970-10-26'))
        events = calendar.walk('VEVENT')
        starts = sorted(event.decoded('DTSTART') for event in events)
        self.assertEqual((starts[0].year, starts[0].month), (2027, 3))
        self.assertEqual((starts[-1].year, starts[-1].month), (2027, 4))
        summaries = {str(event['SUMMARY']) for event in events}
        self.assertIn('天中殺', summaries)
        self.assertIn('大安', summaries)
        self.assertTrue(any(s.startswith('要注意日（') for s in summaries), summaries)
        new_york = zoneinfo.ZoneInfo('America/New_York')
        reminded = set()
        for event in events:
            kind = str(event['UID']).split('-', 1)[1].rsplit('-', 1)[0]
            if kind not in ('tenchusatsu', 'tenchusatsu-month', 'tenchusatsu-year', 'taian'):
                self.assertEqual(event.walk('VALARM'), [], kind)
                continue
            [alarm] = event.walk('VALARM')
            self.assertEqual(str(alarm['ACTION']), 'DISPLAY')
            moment = datetime.datetime.combine(event.decoded('DTSTART'), datetime.time(7, 30), new_york)
            self.assertEqual(alarm.decoded('TRIGGER'), moment)
            reminded.add(moment.utcoffset())
        self.assertEqual(reminded, {datetime.timedelta(hours=-5), datetime.timedelta(hours=-4)})

        # With the shown entry's name, each title says whose day it is, and every event
        # keeps its UID.
        self.register('山田花子')
        with tempfile.TemporaryDirectory() as downloads:
            self.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
            self.open_calendar()
            self.driver.find_element('id', 'CalendarAlmanac').click()
            self.driver.find_element('id', 'CalendarOK').click()
            path = os.path.join(downloads, '山田花子.ics')
            self.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0)
            with open(path, 'rb') as file:
                named = icalendar.Calendar.from_ical(file.read()).walk('VEVENT')
        titles = {str(event['UID']): str(event['SUMMARY']) for event in named}
        for event in events:
            self.assertEqual(titles[str(event['UID'])], '山田花子 ' + str(event['SUMMARY']))

    def test_the_year_view_shows_the_year_and_prints_it_on_one_page(self):
        self.driver.find_element('id', 'YearView1').click()
        self.wait(lambda: self.is_open('YearDialog'))
        self.assertEqual(self.driver.find_element('id', 'YearTitle').text, catalogue('YearViewCaption', 2027))
        cells = [c['text'] for c in self.driver.execute_script('return window.norbex.yearCells()')]
        self.assertIn(catalogue('YearTitleLine', catalogue('NoName'), '西暦1970', 10, 26, 2027), cells)
        self.assertTrue({f'{m}月' for m in range(1, 13)} <= set(cells), cells)
        shown = self.driver.execute_script('''
            const canvas = document.getElementById('YearImage');
            const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let red = 0;
            for (let i = 0; i < pixels.length; i += 4) if (pixels[i] > 200 && pixels[i + 1] < 80) ++red;
            return [canvas.width, canvas.height, red];''')
        self.assertEqual(shown[:2], [1080, 720])
        self.assertGreater(shown[2], 500)

        self.driver.execute_script('window.print = () => { window.printed = (window.printed || 0) + 1; }')
        self.driver.find_element('id', 'YearPrint').click()
        self.assertEqual(self.driver.execute_script('return window.printed'), 1)
        printed = [c['text'] for c in self.driver.execute_script('return window.norbex.printYearCells()')]
        self.assertIn(catalogue('YearTitleLine', catalogue('NoName'), '西暦1970', 10, 26, 2027), printed)
        pdf = base64.b64decode(self.driver.print_page())
        with tempfile.NamedTemporaryFile(suffix='.pdf') as file:
            file.write(pdf)
            file.flush()
            info = subprocess.run(['pdfinfo', file.name], check=True, capture_output=True, text=True).stdout
        self.assertRegex(info, r'Pages:\s+1\n')
        width, height = map(float, re.search(r'Page size:\s+([\d.]+) x ([\d.]+)', info).groups())
        self.assertGreater(width, height)
        # The print is the year's only until it ends; the next print is the chart's.
        self.assertFalse(self.driver.execute_script("return document.body.classList.contains('print-year')"))

        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(self.is_open('YearDialog'))
        # A refused chart opens no year.
        self.set_fields(['0', '1970', '13', '26', '0', '2027', '3'])
        self.assertEqual(run_command(self.driver, 'YearView1Click'), 'dialog')
        self.close_dialog(Keys.ENTER)
        self.assertFalse(self.is_open('YearDialog'))


# Taps and swipes as a finger makes them, in CSS pixels of the viewport.
def touch(driver, points):
    """Touches at the first point, moves through the others, and lifts."""
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': points[0][0], 'y': points[0][1]}]})
    for x, y in points[1:]:
        driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchMove', 'touchPoints': [{'x': x, 'y': y}]})
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


# The element's box in the viewport after scrolling it to the middle.
CENTRE = '''
const [element] = arguments;
element.scrollIntoView({block: 'center', inline: 'nearest'});
const box = element.getBoundingClientRect();
return [box.left + box.width / 2, box.top + box.height / 2];
'''

# Every tap target shown, with its height and horizontal extent.
TARGETS = '''
return [...document.querySelectorAll('button, select, input:not([type]), .eras label, #ImportLabel')]
  .filter((e) => e.getClientRects().length && !e.closest('dialog:not([open])'))
  .map((e) => { const b = e.getBoundingClientRect(); return [e.id || e.textContent.slice(0, 12), b.height, b.left, b.right]; });
'''

# The chart as shown: the frame, the canvas, and the column of day (1-based) in the
# viewport.
CHART = '''
const [day] = arguments;
const frame = document.getElementById('ChartFrame').getBoundingClientRect();
const image = document.getElementById('Image1');
const box = image.getBoundingClientRect();
const column = box.width * 20 / 721;
return {frame: [frame.left, frame.right], box: [box.width, box.height], picture: [image.width, image.height],
        ratio: window.devicePixelRatio, column: [box.left + (day - 1) * column, box.left + day * column],
        scroll: document.documentElement.scrollWidth, inner: window.innerWidth,
        frameScroll: document.getElementById('ChartFrame').scrollLeft};
'''

# The list's items: their words, and which is marked as today.
DAY_LIST = '''
const items = [...document.querySelectorAll('#DayList > li')];
return {words: items.map((li) => li.textContent), today: items.flatMap((li, k) => li.getAttribute('aria-current') === 'date' ? [k] : []),
        summary: document.getElementById('TodaySummary').textContent};
'''

DECEMBER_4 = ('2026年12月4日（金）\n丙午年 己亥月 壬子日\n旧暦10月26日 大安 月齢24.8\n'
              '身体 0% 感情 −61% 知性 0%　要注意日（身体・知性）')
DECEMBER_17 = '2026年12月17日（木）　先勝\n身体 −39% 感情 78% 知性 61%'


# On Image1 as shown: the rows of the baseline black across the chart area, the
# frame's black columns from the left and rows from the top, the stripe of day 2's
# left outline, and the red and green pixels under the weekday of 16 December.
LINES_AND_SIGNS = '''
const canvas = document.getElementById('Image1');
const W = canvas.width, H = canvas.height;
const data = canvas.getContext('2d').getImageData(0, 0, W, H).data;
// The chart is drawn at the canvas's ratio to the nearest 1/64.
const ratio = Math.round(W / 721 * 64) / 64;
const d = (u) => Math.round(u * ratio);
const is = (x, y, r, g, b) => { const k = 4 * (y * W + x); return data[k] === r && data[k + 1] === g && data[k + 2] === b; };
const black = (x, y) => is(x, y, 0, 0, 0);
const baseline = [];
for (let y = d(130) - 6; y <= d(130) + 6; ++y) {
  let n = 0;
  for (let x = 0; x < d(620); ++x) n += black(x, y);
  if (n > 0.9 * d(620)) baseline.push(y);
}
let left = 0, top = 0, stripe = 0;
while (black(left, d(3))) ++left;
while (black(d(30), top)) ++top;
while (black(d(20) + stripe, d(3))) ++stripe;
let red = 0, green = 0;
for (let y = d(293); y < d(300); ++y) {
  for (let x = d(300); x < d(320); ++x) {
    red += is(x, y, 255, 0, 0);
    green += is(x, y, 0, 128, 0);
  }
}
return {ratio, d130: d(130), baseline, left, top, stripe, red, green};
'''


class Phone(PageCase):
    width, height, ratio, mobile = 390, 844, 3, True

    def setUp(self):
        super().setUp()
        self.driver.execute_script('window.norbex.setClock(2026, 12, 17)')
        run_command(self.driver, 'Today1Click')

    def show(self, fields):
        self.set_fields(fields)
        self.assertEqual(run_command(self.driver, 'Button1Click'), 'done')

    def test_canvas_shows_the_core_pixels_at_the_phone_ratio(self):
        self.check_shown()

    def test_lines_keep_a_units_width_and_a_day_of_two_signs_shows_both(self):
        # At the phone's ratio the frame, the stripes' outlines and the baseline are
        # the ratio rounded wide (one device pixel is a third of a CSS pixel here),
        # from their ratio-1 pixel right and down; 16 December 2026 has a red disc and
        # a green triangle under its weekday.
        self.show(['0', '1970', '10', '26', '0', '2026', '12'])
        found = self.driver.execute_script(LINES_AND_SIGNS)
        ratio = found['ratio']
        pen = int(ratio + 0.5)
        self.assertGreater(ratio, 2)
        self.assertEqual(found['baseline'], list(range(found['d130'], found['d130'] + pen)), found)
        self.assertEqual(found['left'], pen, found)
        self.assertEqual(found['top'], pen, found)
        self.assertEqual(found['stripe'], pen, found)
        self.assertGreater(found['red'], ratio * ratio * 20, found)
        self.assertGreater(found['green'], ratio * ratio * 10, found)

    def test_a_readable_chart_opens_on_today_and_the_page_never_scrolls_sideways(self):
        chart = self.driver.execute_script(CHART, 17)
        self.assertLessEqual(chart['scroll'], chart['inner'])
        # At least 0.85 of the chart's size, a device pixel for every pixel shown.
        self.assertGreaterEqual(chart['box'][0], 0.85 * 721 - 0.5)
        self.assertAlmostEqual(chart['picture'][0], chart['box'][0] * chart['ratio'], delta=1)
        # Pinch zoom stays.
        viewport = self.driver.execute_script("return document.querySelector('meta[name=viewport]').content")
        self.assertNotIn('user-scalable', viewport)
        self.assertNotIn('maximum-scale', viewport)
        self.assertGreater(chart['frameScroll'], 0)
        self.assertGreaterEqual(chart['column'][0], chart['frame'][0])
        self.assertLessEqual(chart['column'][1], chart['frame'][1])
        # Another month opens on day 1.
        self.show(['0', '1970', '10', '26', '0', '2026', '3'])
        chart = self.driver.execute_script(CHART, 1)
        self.assertEqual(chart['frameScroll'], 0)
        self.assertGreaterEqual(chart['column'][0], chart['frame'][0])
        self.assertLessEqual(chart['scroll'], chart['inner'])

    def test_the_list_and_todays_summary_come_from_the_core(self):
        shown = self.driver.execute_script(DAY_LIST)
        self.assertEqual(len(shown['words']), 31)
        self.assertEqual(shown['words'][3], DECEMBER_4)
        self.assertEqual(shown['today'], [16])
        self.assertTrue(shown['words'][16].startswith('2026年12月17日（木）'), shown['words'][16])
        self.assertEqual(shown['summary'], DECEMBER_17)
        # Another month lists its own days and keeps today's summary; another person
        # has their own.
        self.show(['0', '1970', '10', '26', '0', '2027', '2'])
        shown = self.driver.execute_script(DAY_LIST)
        self.assertEqual(len(shown['words']), 28)
        self.assertEqual(shown['today'], [])
        self.assertTrue(shown['words'][0].startswith('2027年2月1日（月）'), shown['words'][0])
        self.assertEqual(shown['summary'], DECEMBER_17)
        # Every day has its words, those in view and the others, wherever the page is
        # scrolled and whether the list grows or shrinks.
        for scroll, month, days in [('0', '3', 31), ('document.body.scrollHeight', '4', 30),
                                    ('document.body.scrollHeight / 2', '5', 31)]:
            self.driver.execute_script(f'window.scrollTo(0, {scroll})')
            self.show(['0', '1970', '10', '26', '0', '2027', month])
            words = self.driver.execute_script(DAY_LIST)['words']
            self.assertEqual([w[:w.index('（')] for w in words], [f'2027年{month}月{d}日' for d in range(1, days + 1)])
        self.driver.execute_script('window.scrollTo(0, 0)')

    def test_the_frames_after_a_step_show_the_new_days_in_view(self):
        for scroll in ['600', 'document.body.scrollHeight']:
            self.driver.execute_script(f'window.scrollTo(0, {scroll})')
            self.driver.execute_async_script('window.norbex.idle().then(arguments[0])')
            month = self.fields()[-1]
            shown = self.driver.execute_async_script('''
                const [done] = arguments;
                // The list is written at the frame that shows the chart.
                window.norbex.Button3Click().then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(
                  [...document.querySelectorAll('#DayList > li')].filter((li) => {
                    const box = li.getBoundingClientRect();
                    return box.bottom > 0 && box.top < window.innerHeight;
                  }).map((li) => li.textContent)))));''')
            self.assertGreater(len(shown), 2)
            after = self.fields()[-1]
            self.assertNotEqual(after, month)
            for words in shown:
                self.assertTrue(words.startswith(f'2027年{after}月') or words.startswith(f'2026年{after}月'), words)
            self.driver.execute_async_script('window.norbex.idle().then(arguments[0])')
        self.show(['0', '2000', '1', '1', '0', '2026', '12'])
        summary = self.driver.execute_script(DAY_LIST)['summary']
        self.assertTrue(summary.startswith('2026年12月17日（木）'), summary)
        self.assertNotEqual(summary, DECEMBER_17)

    def test_touch_targets_are_44_pixels_high_also_in_the_dialogs(self):
        small = [t for t in self.driver.execute_script(TARGETS) if t[1] < 44]
        self.assertEqual(small, [])
        self.set_fields(['0', '1970', '10', '26', '0', '2026', 'x'])
        self.assertEqual(run_command(self.driver, 'Button1Click'), 'dialog')
        self.assertEqual([t for t in self.driver.execute_script(TARGETS) if t[1] < 44], [])
        self.close_dialog(Keys.ENTER)
        self.set_fields(['0', '1970', '10', '26', '0', '2026', '12'])
        self.assertEqual(run_command(self.driver, 'R1Click'), 'name')
        self.assertEqual([t for t in self.driver.execute_script(TARGETS) if t[1] < 44 and t[0].startswith('Name')], [])
        for field in ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5']:
            self.assertEqual(self.driver.find_element('id', field).get_attribute('inputmode'), 'numeric')
        self.driver.find_element('id', 'NameCancel').click()
        self.driver.find_element('id', 'ExportCalendar1').click()
        heights = self.driver.execute_script('''
            return [...document.querySelectorAll('#CalendarDialog input:not([type=checkbox]), #CalendarDialog button, #CalendarDialog .check')]
              .filter((e) => e.getClientRects().length).map((e) => [e.id || e.textContent, e.getBoundingClientRect().height]);''')
        # The first month, the months, the two switches, the time, the seven kinds
        # reminded of, and the two buttons.
        self.assertEqual(len(heights), 14, heights)
        self.assertEqual([h for h in heights if h[1] < 44], [])

    def test_a_tap_moves_the_cursor_and_a_swipe_keeps_the_month(self):
        item = self.driver.find_element('css selector', '#DayList > li:nth-child(28) button')
        touch(self.driver, [self.driver.execute_script(CENTRE, item)])
        self.assertTrue(self.driver.execute_script("return !document.getElementById('DayFrame').hidden"))
        self.assertTrue(self.driver.execute_script("return document.getElementById('DayText').textContent").startswith('2026年12月28日'))
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('#DayList > li')].flatMap((li, k) => li.classList.contains('cursor') ? [k] : [])"), [27])
        chart = self.driver.execute_script(CHART, 28)
        self.assertGreaterEqual(chart['column'][0], chart['frame'][0])
        self.assertLessEqual(chart['column'][1], chart['frame'][1])
        tip = self.driver.execute_script("const b = document.getElementById('DayTip').getBoundingClientRect(); return [b.left, b.right];")
        self.assertGreaterEqual(tip[0], chart['frame'][0])
        self.assertLessEqual(tip[1], chart['frame'][1])
        # A swipe across the chart scrolls its frame back; the month and the cursor stay.
        fields = self.fields()
        x, y = self.driver.execute_script(CENTRE, self.driver.find_element('id', 'ChartFrame'))
        touch(self.driver, [(x - 120, y), (x - 40, y), (x + 40, y), (x + 120, y)])
        self.assertEqual(self.fields(), fields)
        self.assertEqual(len(self.driver.execute_script(DAY_LIST)['words']), 31)
        self.assertLess(self.driver.execute_script(CHART, 28)['frameScroll'], chart['frameScroll'])
        self.assertTrue(self.driver.execute_script("return document.getElementById('DayText').textContent").startswith('2026年12月28日'))
        # A tap on the chart puts the cursor on the column tapped.
        chart = self.driver.execute_script(CHART, 3)
        touch(self.driver, [((chart['column'][0] + chart['column'][1]) / 2, y)])
        self.assertTrue(self.driver.execute_script("return document.getElementById('DayText').textContent").startswith('2026年12月3日'))
        # The frame follows the keyboard's cursor.
        self.driver.find_element('id', 'Image1').send_keys(Keys.END)
        chart = self.driver.execute_script(CHART, 31)
        self.assertLessEqual(chart['column'][1], chart['frame'][1] + 0.5)

    def test_dark_scheme_darkens_the_page_but_not_the_chart_or_the_print(self):
        colours = '''
            const colour = (id, what) => getComputedStyle(document.getElementById(id))[what];
            return [colour('Form1', 'color'), getComputedStyle(document.body).backgroundColor,
                    colour('Edit1', 'backgroundColor'), colour('NameDialog', 'backgroundColor'),
                    colour('Image1', 'backgroundColor')];'''
        def light(colour):
            return sum(int(v) for v in colour[colour.index('(') + 1:colour.index(')')].split(',')[:3]) > 3 * 128
        before = self.driver.execute_script(colours)
        pixels = self.driver.execute_script('return Array.from(window.norbex.pixels().slice(0, 4000))')
        self.assertEqual([light(c) for c in before], [False, True, True, True, True])
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': [{'name': 'prefers-color-scheme', 'value': 'dark'}]})
        self.assertEqual([light(c) for c in self.driver.execute_script(colours)], [True, False, False, False, True])
        self.assertEqual(self.driver.execute_script('return Array.from(window.norbex.pixels().slice(0, 4000))'), pixels)
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print', 'features': [{'name': 'prefers-color-scheme', 'value': 'dark'}]})
        self.assertEqual([light(c) for c in self.driver.execute_script(colours)[:2]], [False, True])


class SmallPhone(PageCase):
    width, height, ratio, mobile = 320, 568, 2, True

    def test_everything_is_reachable(self):
        chart = self.driver.execute_script(CHART, 1)
        self.assertLessEqual(chart['scroll'], chart['inner'])
        outside = [t for t in self.driver.execute_script(TARGETS) if t[2] < 0 or t[3] > chart['inner'] + 0.5]
        self.assertEqual(outside, [])
        # The frame scrolls to the month's last column, and the page down to the list's
        # last day.
        self.driver.execute_script("const f = document.getElementById('ChartFrame'); f.scrollLeft = f.scrollWidth;")
        chart = self.driver.execute_script(CHART, 31)
        self.assertLessEqual(chart['column'][1], chart['frame'][1] + 0.5)
        self.assertGreaterEqual(chart['column'][0], chart['frame'][0])
        last = self.driver.find_element('css selector', '#DayList > li:last-child button')
        x, y = self.driver.execute_script(CENTRE, last)
        self.assertTrue(0 < y < self.height and 0 < x < self.width, (x, y))


class Offline(PageCase):
    def test_reload_without_network_still_draws(self):
        self.driver.set_script_timeout(20)
        self.assertTrue(self.driver.execute_async_script('''
            const done = arguments[0];
            navigator.serviceWorker.ready.then(() => {
              const wait = () => navigator.serviceWorker.controller ? done(true) : setTimeout(wait, 20);
              wait();
            });'''))
        self.server.stop()
        self.server = None
        self.driver.refresh()
        harness.wait_ready(self.driver)
        self.assertTrue(self.driver.execute_script("return performance.getEntriesByName('first-chart').length === 1"))
        self.assertGreater(len(self.driver.execute_script('return window.norbex.textCells()')), 100)


class Size(PageCase):
    def test_everything_loaded_is_small(self):
        # The service worker loads every file of the page on the first visit.
        raw = zipped = 0
        for name in sorted(os.listdir(harness.PAGE_DIR)):
            path = os.path.join(harness.PAGE_DIR, name)
            with open(path, 'rb') as file:
                data = file.read()
            raw += len(data)
            zipped += len(gzip.compress(data, 9))
        print(f'page: {raw} bytes, {zipped} gzipped', file=sys.stderr)
        self.assertTrue(raw <= 400 * 1024 or zipped <= 150 * 1024, (raw, zipped))


if __name__ == '__main__':
    unittest.main()
