// SPDX-License-Identifier: MIT

// The page: reads its controls, asks the core (norbex.wasm) what each command
// answers, and shows the answer: the drawing on Image1, the message in the dialog,
// the new examined month in its controls. Every rule is the core's; what is here is
// only the page's own business (controls, dialog, storage, printing, the cursor).

import createNorbex from './norbex.js';
import { ChartCanvas, PictureWidth, PictureHeight, setFont } from './canvas.js';
import { fromCp932, toCp932 } from './cp932.js';

const $ = (id) => document.getElementById(id);

// The answers' kinds and the texts they carry, as Page.cpp numbers them.
const Kind = { Chart: 0, InputMessage: 1, ConversionError: 2, Refused: 3 };
const Part = { Message: 0, Note: 1, Title: 2, ExaminedYear: 3, ExaminedMonth: 4, Description: 5, Label: 6, Bytes: 7 };
// A day's column on the chart: 20 units wide, from the top of the chart area to
// below the 殺 row.
const ColumnWidth = 20, ColumnHeight = 375;

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The core, with the register's code page served by the browser.
const core = await createNorbex({
  norbexCodec: { fromCp932, toCp932 },
});

function bytesAt(pointer, size) {
  return core.HEAPU8.subarray(pointer, pointer + size);
}

function partBytes(which) {
  return bytesAt(core._norbex_part(which), core._norbex_part_size(which));
}

function part(which) {
  return decoder.decode(partBytes(which));
}

// Writes a text (as UTF-8) or bytes into the core's input buffer; the count of bytes.
function writeInput(text) {
  if (typeof text !== 'string') {
    const pointer = core._norbex_input(text.length);
    core.HEAPU8.set(text, pointer);
    return text.length;
  }
  // A UTF-16 unit gives at most three bytes of UTF-8.
  const pointer = core._norbex_input(3 * text.length);
  return encoder.encodeInto(text, core.HEAPU8.subarray(pointer, pointer + 3 * text.length)).written;
}

// ---- Controls ----

// Labels the controls with the window's names and texts from the core: the captions
// (a letter after "&" is the access key, underlined), the era items of both
// selectors, left to right, the first one chosen, the font and the window's caption.
function applyLayout() {
  core._norbex_layout();
  const families = [];
  let size = 12;
  for (const line of part(Part.Label).split('\n')) {
    const [kind, a, b] = line.split('\t');
    if (kind === 'control' && $(a)) {
      const element = $(a);
      const at = b.indexOf('&');
      if (at < 0 || at + 1 >= b.length) {
        element.textContent = b;
      } else {
        const key = document.createElement('u');
        key.textContent = b[at + 1];
        element.replaceChildren(b.slice(0, at), key, b.slice(at + 2));
        element.accessKey = b[at + 1].toLowerCase();
      }
    } else if (kind === 'era') {
      for (const group of ['RadioGroup1', 'RadioGroup2']) {
        const item = document.createElement('input');
        item.type = 'radio';
        item.name = group;
        item.value = a;
        item.checked = !$(group).querySelector('input');
        const label = document.createElement('label');
        label.append(item, b);
        $(group).append(label);
      }
    } else if (kind === 'font') {
      families.push(`"${a}"`);
    } else if (kind === 'size') {
      size = Number(a);
    } else if (kind === 'caption') {
      document.title = a;
    }
  }
  const stack = [...families, 'sans-serif'].join(', ');
  document.documentElement.style.setProperty('--font', stack);
  setFont(stack, size);
}
applyLayout();

const fieldIds = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5'];

function selectedEra(group) {
  const checked = document.querySelector(`input[name="${group}"]:checked`);
  return checked ? Number(checked.value) : 0;
}

function selectEra(group, code) {
  const item = document.querySelector(`input[name="${group}"][value="${code}"]`);
  if (item) item.checked = true;
}

// The controls into the core's fields.
function sendFields() {
  fieldIds.forEach((id, index) => core._norbex_set_field(index, writeInput($(id).value)));
  core._norbex_set_eras(selectedEra('RadioGroup1'), selectedEra('RadioGroup2'));
  // The clock is read at every command, so a chart after midnight marks the new day.
  const today = new Date();
  core._norbex_set_today(today.getFullYear(), today.getMonth() + 1, today.getDate());
}

// ---- The message dialog ----

const dialog = $('Message');
let dialogQueue = Promise.resolve();

// Shows text in the dialog; resolves once it is closed. A second message waits for
// the first to close, as one modal box follows another.
function showMessage(text) {
  dialogQueue = dialogQueue.then(() => new Promise((resolve) => {
    $('MessageText').textContent = text;
    const back = document.activeElement;
    dialog.addEventListener('close', () => {
      if (back && back.focus) back.focus();
      resolve();
    }, { once: true });
    dialog.showModal();
    $('MessageOK').focus();
  }));
  return dialogQueue;
}
$('MessageOK').addEventListener('click', () => dialog.close());
dialog.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' || event.key === 'Escape') {
    event.preventDefault();
    dialog.close();
  }
});
dialog.addEventListener('cancel', (event) => {
  event.preventDefault();
  dialog.close();
});

// ---- The chart ----

const image = $('Image1');
const chart = new ChartCanvas(image, core);
let title = '';
let dayCount = 0;
let firstChart = true;

// The picture's device pixels: the canvas's box on the screen times the ratio, so
// the chart is drawn for the pixels it is shown on, at any width and zoom.
function fitPicture(width, height) {
  if (!(width > 0 && height > 0)) {
    const box = image.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    width = Math.round(box.width * ratio);
    height = Math.round(box.height * ratio);
  }
  if (!(width > 0 && height > 0)) return;
  if (width === image.width && height === image.height) return;
  chart.setRatio(width / PictureWidth, width, height);
}

// Plays the core's last drawing on Image1; false when it has none.
function playDrawing() {
  const words = core._norbex_drawing_words();
  if (words === 0) return false;
  const at = core._norbex_drawing() >> 2;
  chart.play(core.HEAP32.subarray(at, at + words),
    bytesAt(core._norbex_drawing_texts(), core._norbex_drawing_texts_size()));
  return true;
}

// Shows an answer: its drawing, then its message. The printed title is the chart's
// on the picture: a note over the chart keeps it, a cleared picture has none.
async function showAnswer(kind) {
  if (playDrawing() && kind !== Kind.InputMessage) title = kind === Kind.Chart ? part(Part.Title) : '';
  setDays(core._norbex_day_count());
  if (firstChart && kind === Kind.Chart) {
    firstChart = false;
    performance.mark('first-chart');
  }
  const message = part(Part.Message);
  if (kind !== Kind.Chart && message) await showMessage(message);
  return kind;
}

// Display (表示): the chart of the fields as they stand.
function Button1Click() {
  sendFields();
  return showAnswer(core._norbex_display());
}

// The month steps: the core gives the new examined month, the page writes it into
// its controls and displays.
async function stepMonth(step) {
  sendFields();
  const kind = step();
  if (kind !== Kind.Chart) return showAnswer(kind);
  selectEra('RadioGroup2', core._norbex_examined_era());
  $('Edit4').value = part(Part.ExaminedYear);
  $('Edit5').value = part(Part.ExaminedMonth);
  return Button1Click();
}
const Button2Click = () => stepMonth(() => core._norbex_previous());
const Button3Click = () => stepMonth(() => core._norbex_next());
// 今月: today's month, the birth date kept.
const Today1Click = () => stepMonth(() => {
  const today = new Date();
  return core._norbex_this_month(today.getFullYear(), today.getMonth() + 1);
});

// ---- The days: tooltip under the pointer, cursor from the keyboard ----

const tip = $('DayTip');
const frame = $('DayFrame');
let cursor = 0;
let cursorShown = false;

function describe(column) {
  core._norbex_describe_day(column);
  return part(Part.Description);
}

// Picture units per CSS pixel of the canvas as shown.
function unitsPerPixel() {
  return PictureWidth / image.getBoundingClientRect().width;
}

function columnBox(column) {
  const scale = 1 / unitsPerPixel();
  return {
    left: image.offsetLeft + column * ColumnWidth * scale,
    top: image.offsetTop,
    width: ColumnWidth * scale,
    height: Math.min(ColumnHeight, PictureHeight) * scale,
  };
}

function showTip(column, below) {
  const text = describe(column);
  if (!text) {
    tip.hidden = true;
    return;
  }
  tip.textContent = text;
  tip.hidden = false;
  const box = columnBox(column);
  const holder = image.parentElement.getBoundingClientRect();
  const left = Math.max(0, Math.min(box.left, holder.width - tip.offsetWidth));
  tip.style.left = `${left}px`;
  tip.style.top = `${below ? box.top + box.height + 4 : box.top + 4}px`;
}

function setDays(count) {
  dayCount = count;
  image.classList.toggle('no-days', dayCount === 0);
  if (cursor >= dayCount) cursor = Math.max(0, dayCount - 1);
  tip.hidden = true;
  if (cursorShown) moveCursor(cursor);
  else frame.hidden = true;
}

function moveCursor(column) {
  if (dayCount === 0) {
    frame.hidden = true;
    $('DayText').textContent = '';
    return;
  }
  cursor = Math.max(0, Math.min(column, dayCount - 1));
  const box = columnBox(cursor);
  Object.assign(frame.style, {
    left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px`,
  });
  frame.hidden = false;
  const text = describe(cursor);
  $('DayText').textContent = text;
  showTip(cursor, true);
}

image.addEventListener('pointermove', (event) => {
  if (event.pointerType !== 'mouse' && event.type === 'pointermove') return;
  const box = image.getBoundingClientRect();
  const units = unitsPerPixel();
  const x = (event.clientX - box.left) * units, y = (event.clientY - box.top) * units;
  const column = Math.floor(x / ColumnWidth);
  if (y >= 0 && y < ColumnHeight && column >= 0 && column < dayCount) showTip(column, false);
  else tip.hidden = true;
});
image.addEventListener('pointerdown', (event) => {
  if (event.pointerType === 'mouse') return;
  const box = image.getBoundingClientRect();
  const units = unitsPerPixel();
  const column = Math.floor(((event.clientX - box.left) * units) / ColumnWidth);
  if (column >= 0 && column < dayCount) {
    cursorShown = true;
    moveCursor(column);
  }
});
image.addEventListener('pointerleave', () => { if (!cursorShown) tip.hidden = true; });
image.addEventListener('focus', () => {
  cursorShown = true;
  moveCursor(cursor);
});
image.addEventListener('blur', () => {
  cursorShown = false;
  frame.hidden = true;
  tip.hidden = true;
});
image.addEventListener('keydown', (event) => {
  const moves = { ArrowLeft: cursor - 1, ArrowRight: cursor + 1, Home: 0, End: dayCount - 1 };
  if (!(event.key in moves) || event.altKey || event.ctrlKey || event.metaKey) return;
  event.preventDefault();
  moveCursor(moves[event.key]);
});

// ---- Printing ----

// Printed at the core's print scale, 384 device pixels per inch as the desktop lays
// out its page, with its lines' width.
const printChart = new ChartCanvas($('PrintChart'), core, core._norbex_raster_print_pen_width());
const PrintRatio = core._norbex_raster_print_scale();

function preparePrint() {
  $('PrintTitle').textContent = title;
  printChart.kept = chart.kept.slice();
  printChart.keptColours = chart.keptColours;
  printChart.setRatio(PrintRatio);
}

// 印刷: the chart of the fields on one page with the title line; a problem with the
// fields is shown as Display shows it and nothing is printed.
async function Print1Click() {
  const kind = await Button1Click();
  if (kind !== Kind.Chart) return;
  preparePrint();
  window.print();
}
window.addEventListener('beforeprint', () => { if (title) preparePrint(); });

// ---- The register ----

// The register is kept as the bytes of its file, exactly as the desktop writes it,
// one character per byte.
const StoreKey = 'Norbex/Biodata.txt';
// False while the kept register does not read: it is then never written over.
let registerKept = true;

// The kept register's bytes; nothing when none is kept or storage is not allowed.
function storedBytes() {
  let text = null;
  try {
    text = localStorage.getItem(StoreKey);
  } catch {
    return null;
  }
  return text === null ? null : Uint8Array.from(text, (c) => c.charCodeAt(0));
}

function store(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  localStorage.setItem(StoreKey, text);
}

function registerBytes() {
  core._norbex_register_bytes();
  return partBytes(Part.Bytes).slice();
}

// Reads bytes as the register; false (the message in Part.Message) when they do not
// read, leaving the register as it was.
function readRegister(bytes, name) {
  core._norbex_register_name(writeInput(name));
  return core._norbex_register_read(writeInput(bytes)) === 1;
}

// Stores the register; when that fails, says so and goes back to what is stored.
async function storeRegister() {
  try {
    store(registerBytes());
    registerKept = true;
    return true;
  } catch {
    core._norbex_register_not_stored();
    const message = part(Part.Message);
    const kept = storedBytes();
    if (kept) readRegister(kept, 'Biodata.txt');
    await showMessage(message);
    return false;
  }
}

// The list: one label per entry, most recent first; the box shows the latest with
// nothing chosen, so that choosing any entry is a change.
function FillRegisterList(shown) {
  const list = $('ComboBox1');
  const count = core._norbex_register_count();
  const options = [];
  for (let k = 0; k < count; ++k) {
    core._norbex_register_label(k);
    options.push(new Option(part(Part.Label), String(k)));
  }
  const head = new Option(shown ?? (options[0] ? options[0].text : ''), '', true, true);
  head.hidden = true;
  head.disabled = true;
  list.replaceChildren(head, ...options);
}

// Puts entry k into the birth-date fields; false when there is no entry k.
function putEntry(k) {
  const era = core._norbex_register_entry(k);
  if (era === -2) return false;
  if (era >= 0) selectEra('RadioGroup1', era);
  ['Edit1', 'Edit2', 'Edit3'].forEach((id, index) => { $(id).value = part(index); });
  return true;
}

// The register at start-up: the kept one, or the default file when there is none.
// Its latest entry goes into the birth-date fields. The message of a register that
// does not read is returned, to be shown after the first chart.
function LoadRegister() {
  let bytes = storedBytes();
  if (bytes === null) {
    core._norbex_register_default();
    bytes = partBytes(Part.Bytes).slice();
    try { store(bytes); } catch { /* kept for this visit only */ }
  }
  let message = '';
  if (!readRegister(bytes, 'Biodata.txt')) {
    registerKept = false;
    message = part(Part.Message);
  }
  putEntry(0);
  FillRegisterList();
  return message;
}

function ComboBox1Change() {
  const list = $('ComboBox1');
  const chosen = list.value === '' ? -1 : Number(list.value);
  const label = list.selectedOptions[0] ? list.selectedOptions[0].text : '';
  // The box shows the chosen label, with nothing chosen again.
  list.options[0].text = label;
  list.selectedIndex = 0;
  if (!putEntry(chosen)) return undefined;
  return Button1Click();
}

// 生年月日の登録: the birth date of the fields at the head of the register, under
// the core's check; then the list and the chart.
async function R1Click() {
  sendFields();
  if (!registerKept) {
    const kept = storedBytes();
    if (kept === null || !readRegister(kept, 'Biodata.txt')) {
      core._norbex_register_not_overwritten();
      return showMessage(part(Part.Message));
    }
    registerKept = true;
  }
  const kind = core._norbex_register_add();
  if (kind !== Kind.Chart) return showAnswer(kind);
  await storeRegister();
  FillRegisterList();
  return Button1Click();
}

// Reads a Biodata.txt written by the desktop (or by this page) as the register. A
// file that does not read is reported and changes nothing.
async function ImportRegister(file) {
  const limit = core._norbex_register_max_read();
  const bytes = new Uint8Array(await file.slice(0, limit).arrayBuffer());
  if (!readRegister(bytes, file.name)) return showMessage(part(Part.Message));
  if (!(await storeRegister())) return undefined;
  putEntry(0);
  FillRegisterList();
  return Button1Click();
}

// Downloads the register as the desktop's Biodata.txt.
function ExportRegister() {
  const url = URL.createObjectURL(new Blob([registerBytes()], { type: 'text/plain' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = 'Biodata.txt';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// ---- Commands ----

// One command at a time, each to its end, as the window's event loop runs them.
let running = Promise.resolve();
function command(handler) {
  return () => {
    running = running.then(handler).catch((error) => showMessage(String(error)));
    return running;
  };
}

$('Controls').addEventListener('submit', (event) => event.preventDefault());
$('Button1').addEventListener('click', command(Button1Click));
$('Button2').addEventListener('click', command(Button2Click));
$('Button3').addEventListener('click', command(Button3Click));
$('Print1').addEventListener('click', command(Print1Click));
$('R1').addEventListener('click', command(R1Click));
$('Today1').addEventListener('click', command(Today1Click));
$('ComboBox1').addEventListener('change', command(ComboBox1Change));
$('ImportRegister').addEventListener('change', (event) => {
  const input = event.target;
  const file = input.files && input.files[0];
  if (!file) return;
  command(() => ImportRegister(file).finally(() => { input.value = ''; }))();
});
$('ExportRegister').addEventListener('click', command(ExportRegister));

// ---- Start-up ----

function setDefaultFields() {
  const today = new Date();
  selectEra('RadioGroup1', core._norbex_default_fields(today.getFullYear(), today.getMonth() + 1));
  selectEra('RadioGroup2', core._norbex_examined_era());
  fieldIds.forEach((id, index) => { $(id).value = part(index); });
}

setDefaultFields();
const registerMessage = LoadRegister();
fitPicture();
await command(Button1Click)();
if (registerMessage) command(() => showMessage(registerMessage))();

new ResizeObserver((entries) => {
  for (const entry of entries) {
    const size = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (size) fitPicture(size.inlineSize, size.blockSize);
    else fitPicture();
    if (cursorShown) moveCursor(cursor);
  }
}).observe(image);

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

// For the tests and the benchmark: the commands as the buttons run them, and the
// text cells on the picture.
window.norbex = {
  Button1Click: command(Button1Click),
  Button2Click: command(Button2Click),
  Button3Click: command(Button3Click),
  R1Click: command(R1Click),
  Today1Click: command(Today1Click),
  textCells: () => chart.cells,
  kept: () => chart.kept.map(([w]) => Array.from(w)),
  pixels: () => chart.pixels(),
  ready: true,
};
