// SPDX-License-Identifier: MIT

// The page: reads its controls, sends each command to the core's program model
// (norbex.wasm) as one request, and applies the one answer that comes back: the
// controls' texts, the list, the drawing on Image1, the dialogs, the print. Every
// rule, text and number is the core's; what is here is the page's own business
// (controls, dialogs, storage, the cursor, printing).

import createNorbex from './norbex.js';
import { ChartCanvas, setFont } from './canvas.js';
import { fromCp932, toCp932 } from './cp932.js';

const $ = (id) => document.getElementById(id);

// Sets a property of what the page shows only when it changes: the browser lays out
// again what a write touches, even of the same value (a month step changes two
// fields of the five).
function update(target, property, value) {
  if (target[property] !== value) target[property] = value;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// ---- The register in the browser's storage ----

// The register is kept as the bytes of its file, exactly as the desktop writes it,
// one character per byte.
const StoreKey = 'Norbex/Biodata.txt';
const norbexStore = {
  read() {
    const text = localStorage.getItem(StoreKey);
    return text === null ? null : Uint8Array.from(text, (c) => c.charCodeAt(0));
  },
  write(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    localStorage.setItem(StoreKey, text);
  },
};

const core = await createNorbex({ norbexCodec: { fromCp932, toCp932 }, norbexStore });

function output() {
  return core.HEAPU8.subarray(core._norbex_output(), core._norbex_output() + core._norbex_output_size());
}
const outputText = () => decoder.decode(output());

// Writes a text (as UTF-8) then bytes into the core's input; the text's byte count.
function writeInput(text, bytes = new Uint8Array(0)) {
  const encoded = encoder.encode(text);
  const pointer = core._norbex_input(encoded.length + bytes.length);
  core.HEAPU8.set(encoded, pointer);
  core.HEAPU8.set(bytes, pointer + encoded.length);
  return encoded.length;
}

// ---- What the core gives the page once ----

const image = $('Image1');
core._norbex_chart_numbers();
const numbers = JSON.parse(outputText());
const labels = numbers.labels;

// A caption on element: a letter after "&" is its access key, underlined.
function showCaption(element, caption) {
  const at = caption.indexOf('&');
  if (at < 0 || at + 1 >= caption.length) {
    element.textContent = caption;
    return;
  }
  const key = document.createElement('u');
  key.textContent = caption[at + 1];
  element.replaceChildren(caption.slice(0, at), key, caption.slice(at + 2));
  element.accessKey = caption[at + 1].toLowerCase();
}

// Labels the controls with the window's names and texts: the captions, the era items
// of both selectors, the first one chosen, the font, the window's caption and the
// page's own labels.
function applyLabels() {
  for (const [id, caption] of Object.entries(numbers.controls)) {
    if ($(id)) showCaption($(id), caption);
  }
  for (const group of ['RadioGroup1', 'RadioGroup2']) {
    for (const era of numbers.eras) {
      const item = document.createElement('input');
      item.type = 'radio';
      item.name = group;
      item.value = String(era.code);
      item.checked = !$(group).querySelector('input');
      const label = document.createElement('label');
      label.append(item, era.name);
      $(group).append(label);
    }
  }
  for (const id of ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'RadioGroup1', 'RadioGroup2',
    'ComboBox1', 'Image1', 'MainMenu1', 'DayList', 'TodaySummary']) {
    $(id).setAttribute('aria-label', labels[id]);
  }
  $('ImportText').textContent = labels.ImportLabel;
  $('ExportRegister').textContent = labels.ExportRegister;
  for (const id of ['NameTitle', 'CalendarTitle', 'CalendarFromLabel', 'CalendarMonthsLabel', 'CalendarKoyomiLabel',
    'CalendarAlarmLabel', 'CalendarShare', 'YearPrint', 'YearClose']) {
    showCaption($(id), labels[id]);
  }
  $('YearImage').setAttribute('aria-label', labels.YearImage);
  $('CalendarAlarm').setAttribute('aria-label', labels.CalendarAlarmLabel);
  $('CalendarMonths').min = numbers.planMonths.min;
  $('CalendarMonths').max = numbers.planMonths.max;
  for (const id of ['MessageOK', 'NameOK', 'CalendarOK']) $(id).textContent = labels.OK;
  for (const id of ['MessageCancel', 'NameCancel', 'CalendarCancel']) $(id).textContent = labels.Cancel;
  $('MessageTitle').textContent = numbers.caption;
  document.title = numbers.caption;
  const stack = [...numbers.fonts.map((f) => `"${f}"`), 'sans-serif'].join(', ');
  const style = document.documentElement.style;
  style.setProperty('--font', stack);
  style.setProperty('--font-size', `${numbers.fontSize}px`);
  style.setProperty('--picture-width', `${numbers.picture.width}px`);
  style.setProperty('--picture-height', `${numbers.picture.height}px`);
  style.setProperty('--picture-aspect', `${numbers.picture.width} / ${numbers.picture.height}`);
  image.width = numbers.picture.width;
  image.height = numbers.picture.height;
  document.querySelector('meta[name="description"]').content = labels.Description;
  setFont(stack);
}
applyLabels();

// ---- The clock ----

// Today's local date, read at every command so that a chart after midnight marks the
// new day; tests set their own date through window.norbex.setClock.
let clock = () => new Date();
function today() {
  const date = clock();
  return [date.getFullYear(), date.getMonth() + 1, date.getDate()];
}

// ---- Controls ----

// Each selector's era items, made once by applyLabels.
const eraItems = Object.fromEntries(['RadioGroup1', 'RadioGroup2'].map(
  (group) => [group, [...document.querySelectorAll(`input[name="${group}"]`)]]));

function selectedEra(group) {
  const checked = eraItems[group].find((item) => item.checked);
  return checked ? Number(checked.value) : 0;
}

function selectEra(group, code) {
  const item = eraItems[group].find((e) => e.value === String(code));
  if (item) update(item, 'checked', true);
}

function readFields() {
  return {
    birthEra: selectedEra('RadioGroup1'),
    birthYear: $('Edit1').value,
    birthMonth: $('Edit2').value,
    birthDay: $('Edit3').value,
    examinedEra: selectedEra('RadioGroup2'),
    examinedYear: $('Edit4').value,
    examinedMonth: $('Edit5').value,
  };
}

function showFields(fields) {
  selectEra('RadioGroup1', fields.birthEra);
  update($('Edit1'), 'value', fields.birthYear);
  update($('Edit2'), 'value', fields.birthMonth);
  update($('Edit3'), 'value', fields.birthDay);
  selectEra('RadioGroup2', fields.examinedEra);
  update($('Edit4'), 'value', fields.examinedYear);
  update($('Edit5'), 'value', fields.examinedMonth);
}

// The list: one label per entry, most recent first; the closed box shows the text the
// core gives (a name alone) with nothing chosen, so that choosing any entry is a
// change.
function showList(list) {
  const options = list.labels.map((label, k) => new Option(label, String(k), false, k === list.chosen));
  const head = new Option(list.box, '', list.chosen < 0, list.chosen < 0);
  head.hidden = true;
  head.disabled = true;
  $('ComboBox1').replaceChildren(head, ...options);
}

// ---- Dialogs ----

// Opens dialog with its first button focused; resolves with what closed it.
function openDialog(dialog, focus) {
  return new Promise((resolve) => {
    const back = document.activeElement;
    dialog.addEventListener('close', () => {
      if (back && back.focus) back.focus();
      resolve(dialog.returnValue);
    }, { once: true });
    dialog.returnValue = '';
    dialog.showModal();
    focus.focus();
  });
}

// Enter confirms and Escape cancels, as in the window's dialogs: Enter on a button
// presses that button, elsewhere it asks confirm (none: Enter does nothing there),
// which tells whether the dialog closes.
function dialogKeys(dialog, confirm = () => true) {
  dialog.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      if (event.target instanceof HTMLButtonElement) return;
      event.preventDefault();
      if (confirm && confirm()) dialog.close('ok');
    } else if (event.key === 'Escape') {
      event.preventDefault();
      dialog.close('');
    }
  });
  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    dialog.close('');
  });
}

const message = $('Message');
dialogKeys(message);
$('MessageOK').addEventListener('click', () => message.close('ok'));
$('MessageCancel').addEventListener('click', () => message.close(''));

// A message with OK, or a question with OK and Cancel: true for OK.
async function showMessage(text, question = false) {
  $('MessageText').textContent = text;
  $('MessageCancel').hidden = !question;
  message.setAttribute('role', question ? 'dialog' : 'alertdialog');
  return (await openDialog(message, $('MessageOK'))) === 'ok';
}

const nameDialog = $('NameDialog');
dialogKeys(nameDialog);
$('NameOK').addEventListener('click', () => nameDialog.close('ok'));
$('NameCancel').addEventListener('click', () => nameDialog.close(''));

// The name prompt of registering: the name in composed form, or null for a cancel.
async function askName(prefill) {
  $('NameEdit').value = prefill;
  const done = openDialog(nameDialog, $('NameEdit'));
  $('NameEdit').select();
  return (await done) === 'ok' ? $('NameEdit').value.normalize('NFC') : null;
}

// The calendar export's dialog, its fields as the core prefilled them. OK and Share
// take the file from the core with the fields as they stand; a field it cannot read
// is told over the dialog, which stays open for the correction. Resolves with the
// core's answer holding the file to download, or null when cancelled or shared.
const calendarDialog = $('CalendarDialog');
let calendarFile = null;
let alarmOffered = '';

function calendarChoice() {
  return {
    from: $('CalendarFrom').value,
    months: $('CalendarMonths').value,
    koyomi: $('CalendarKoyomi').checked,
    alarm: $('CalendarAlarmOn').checked ? $('CalendarAlarm').value : null,
    alarmKinds: [...$('CalendarAlarmKinds').querySelectorAll('input:checked')].map((box) => box.value),
  };
}

// The file for the dialog's fields, or null once the core's refusal was shown.
async function takeCalendar() {
  const answer = request('calendar', { choice: calendarChoice(), stamp: Math.floor(Date.now() / 1000) });
  for (const box of answer.boxes) await showMessage(box.text);
  return answer.file ? answer : null;
}

async function confirmCalendar() {
  calendarFile = await takeCalendar();
  if (calendarFile) calendarDialog.close('ok');
}

dialogKeys(calendarDialog, () => {
  confirmCalendar();
  return false;
});
$('CalendarOK').addEventListener('click', confirmCalendar);
$('CalendarCancel').addEventListener('click', () => calendarDialog.close(''));
$('CalendarAlarmOn').addEventListener('change', (event) => {
  $('CalendarAlarm').disabled = !event.target.checked;
  $('CalendarAlarmKinds').disabled = !event.target.checked;
  if (event.target.checked && !$('CalendarAlarm').value) $('CalendarAlarm').value = alarmOffered;
});

// Sharing where the browser shares files: a calendar program can take the file
// straight from the share sheet.
function calendarSharable(answer) {
  const file = new File([answer.file.text], answer.file.name, { type: answer.file.type });
  return navigator.canShare && navigator.canShare({ files: [file] }) ? file : null;
}
$('CalendarShare').addEventListener('click', async () => {
  const answer = await takeCalendar();
  const file = answer && calendarSharable(answer);
  if (!file) return;
  try {
    await navigator.share({ files: [file], title: answer.file.name });
    calendarDialog.close('');
  } catch (error) {
    // The user closed the share sheet: the dialog stays for another way. Any other
    // refusal downloads the file instead.
    if (error && error.name === 'AbortError') return;
    calendarFile = answer;
    calendarDialog.close('ok');
  }
});

async function askCalendar(prefill) {
  $('CalendarFrom').value = prefill.from;
  $('CalendarMonths').value = prefill.months;
  $('CalendarKoyomi').checked = prefill.koyomi;
  $('CalendarAlarmOn').checked = prefill.alarm !== null;
  alarmOffered = prefill.alarmOffered;
  $('CalendarAlarm').value = prefill.alarm ?? prefill.alarmOffered;
  $('CalendarAlarm').disabled = prefill.alarm === null;
  // One box per kind a reminder may go on, as the core offers and checks them.
  const kinds = $('CalendarAlarmKinds');
  for (const old of kinds.querySelectorAll('label')) old.remove();
  $('CalendarAlarmKindsLabel').textContent = prefill.alarmKindsLabel;
  for (const kind of prefill.alarmKinds) {
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = `CalendarAlarmKind_${kind.key}`;
    box.value = kind.key;
    box.checked = kind.checked;
    const label = document.createElement('label');
    label.className = 'check';
    label.append(box, kind.label);
    kinds.append(label);
  }
  kinds.disabled = prefill.alarm === null;
  $('CalendarShare').hidden = !(navigator.canShare &&
    navigator.canShare({ files: [new File([''], 'a.ics', { type: 'text/calendar' })] }));
  calendarFile = null;
  return (await openDialog(calendarDialog, $('CalendarFrom'))) === 'ok' ? calendarFile : null;
}

// Saves a file the core made under its name, through the browser's download.
function download(name, type, data) {
  const url = URL.createObjectURL(new Blob([data], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// ---- The chart ----

const chart = new ChartCanvas(image, core, numbers.picture);
let dayCount = 0;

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
  chart.setRatio(width / numbers.picture.width, width, height);
}

// Plays one of the core's drawings (norbex_take_drawing) on canvas.
function playDrawing(which, canvas = chart) {
  core._norbex_take_drawing(which);
  const words = core._norbex_drawing_words();
  if (words === 0) return;
  const at = core._norbex_drawing() >> 2;
  canvas.play(core.HEAP32.subarray(at, at + words),
    core.HEAPU8.subarray(core._norbex_drawing_texts(), core._norbex_drawing_texts() + core._norbex_drawing_texts_size()));
}

// Sends a command with the controls as they stand; the answer as the core gave it.
function request(command, extra = {}, bytes = undefined) {
  const size = writeInput(JSON.stringify({ command, fields: readFields(), today: today(), ...extra }), bytes);
  core._norbex_command(size);
  return JSON.parse(outputText());
}

// Does what an answer asks, in its order.
async function apply(answer) {
  if (answer.fields) showFields(answer.fields);
  if (answer.list) showList(answer.list);
  if (answer.picture !== 'none') {
    playDrawing(0);
    setDays(answer.days);
  }
  if (answer.picture === 'replaced') listSoon();
  for (const box of answer.boxes) await showMessage(box.text);
  if (answer.note) playDrawing(1);
  if (answer.askName) {
    const name = await askName(answer.askName.prefill);
    return apply(request('name', { name }));
  }
  if (answer.question !== undefined) {
    const ok = await showMessage(answer.question, true);
    return apply(request('confirm', { ok }));
  }
  if (answer.print) {
    document.body.classList.remove('print-year');
    preparePrint();
    window.print();
  }
  if (answer.askCalendar) {
    const file = await askCalendar(answer.askCalendar);
    if (file) return apply(file);
  }
  if (answer.file) download(answer.file.name, answer.file.type, answer.file.text);
  if (answer.year) showYear(answer.year);
  return answer;
}

const run = (command, extra, bytes) => apply(request(command, extra, bytes));

// ---- The days: tooltip under the pointer, cursor from the keyboard ----

const tip = $('DayTip');
const chartFrame = $('ChartFrame');
const dayList = $('DayList');
const frame = $('DayFrame');
let cursor = 0;
let cursorShown = false;

function describe(column) {
  core._norbex_day_text(column);
  return outputText();
}

// Picture units per CSS pixel of the canvas as shown.
function unitsPerPixel() {
  return numbers.picture.width / image.getBoundingClientRect().width;
}

function columnBox(column) {
  const scale = 1 / unitsPerPixel();
  return {
    left: image.offsetLeft + column * numbers.column.width * scale,
    top: image.offsetTop,
    width: numbers.column.width * scale,
    height: Math.min(numbers.column.height, numbers.picture.height) * scale,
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
  // Within the part of the chart the frame shows, and within the chart's height,
  // which the frame does not scroll.
  const shownLeft = chartFrame.scrollLeft;
  const shownRight = Math.min(holder.width, shownLeft + chartFrame.clientWidth);
  const left = Math.max(shownLeft, Math.min(box.left, shownRight - tip.offsetWidth));
  const top = below ? box.top + box.height + 4 : box.top + 4;
  tip.style.left = `${left}px`;
  tip.style.top = `${Math.max(0, Math.min(top, holder.height - tip.offsetHeight))}px`;
}

function setDays(count) {
  dayCount = count;
  image.classList.toggle('no-days', dayCount === 0);
  if (cursor >= dayCount) cursor = Math.max(0, dayCount - 1);
  update(tip, 'hidden', true);
  if (cursorShown) moveCursor(cursor);
  else update(frame, 'hidden', true);
}

function moveCursor(column) {
  if (dayCount === 0) {
    frame.hidden = true;
    $('DayText').textContent = '';
    markListDay(-1);
    return;
  }
  cursor = Math.max(0, Math.min(column, dayCount - 1));
  const box = columnBox(cursor);
  Object.assign(frame.style, {
    left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px`,
  });
  frame.hidden = false;
  $('DayText').textContent = describe(cursor);
  showTip(cursor, true);
  markListDay(cursor);
}

// The list's item of the cursor's day, -1 for none.
function markListDay(column) {
  for (const [k, item] of [...dayList.children].entries()) item.classList.toggle('cursor', k === column);
}

function columnAt(event) {
  const box = image.getBoundingClientRect();
  const units = unitsPerPixel();
  const x = (event.clientX - box.left) * units, y = (event.clientY - box.top) * units;
  const column = Math.floor(x / numbers.column.width);
  return y >= 0 && y < numbers.column.height && column >= 0 && column < dayCount ? column : -1;
}

image.addEventListener('pointermove', (event) => {
  if (event.pointerType !== 'mouse') return;
  const column = columnAt(event);
  if (column >= 0) showTip(column, false);
  else tip.hidden = true;
});
// A tap, not a swipe: a swipe scrolls the frame and leaves the cursor (and the month)
// where they are.
image.addEventListener('click', (event) => {
  if (event.pointerType === 'mouse') return;
  const column = columnAt(event);
  if (column >= 0) {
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
  markListDay(-1);
});
image.addEventListener('keydown', (event) => {
  const moves = { ArrowLeft: cursor - 1, ArrowRight: cursor + 1, Home: 0, End: dayCount - 1 };
  if (!(event.key in moves) || event.altKey || event.ctrlKey || event.metaKey) return;
  event.preventDefault();
  const column = Math.max(0, Math.min(moves[event.key], dayCount - 1));
  const box = columnBox(column);
  // The frame follows the cursor out of its view.
  if (box.left < chartFrame.scrollLeft || box.left + box.width > chartFrame.scrollLeft + chartFrame.clientWidth) {
    scrollToColumn(column);
  }
  moveCursor(column);
});

// ---- The month as a list, and today ----


// Scrolls the chart's frame sideways to bring column to its middle.
function scrollToColumn(column) {
  const box = columnBox(Math.max(0, column));
  chartFrame.scrollLeft = column < 0 ? 0 : box.left + box.width / 2 - chartFrame.clientWidth / 2;
}

// Whether the list waits for the next frame; the timer of the days it still lacks; the
// promise of the whole list, and its resolve while the list lacks days.
let listWanted = false;
let listShown = { first: 0, count: 0 };
let listRest = 0;
let listed = Promise.resolve();
let listWhole = null;

// A new chart's list and scroll follow at the next frame, when the browser lays the
// page out anyway: in the command they would make the list's words and lay the page
// out once for every command rather than once for every frame. That frame writes the
// days in and near the window; the others follow right after it, so that laying out
// the days nobody sees does not hold back the frame that shows the chart.
function listSoon() {
  if (listWanted) return;
  listWanted = true;
  if (!listWhole) listed = new Promise((resolve) => { listWhole = resolve; });
  requestAnimationFrame(showListNow);
}

function listIsWhole() {
  const resolve = listWhole;
  listWhole = null;
  if (resolve) resolve();
}

// The list and scroll of the chart on the picture, if they wait for the next frame:
// the days in and near the window now, the others at the next task.
function showListNow() {
  if (!listWanted) return;
  listWanted = false;
  clearTimeout(listRest);
  let whole = true;
  try {
    listShown = daysInView();
    showDayList(listShown);
    whole = listShown.first === 0 && listShown.count >= dayCount;
  } finally {
    if (whole) listIsWhole();
    else listRest = setTimeout(showRestOfList);
  }
}

function showRestOfList() {
  try {
    if (!listWanted) {
      const { first, count } = listShown;
      showDayWords(0, first);
      showDayWords(first + count, dayCount - first - count);
    }
  } finally {
    if (!listWanted) listIsWhole();
  }
}

// The columns whose items met the window when the browser last looked, without laying
// the page out again: the frame then lays it out once, with the days written. The
// window is taken a third of its height larger at top and bottom, for the items a
// shorter list or shorter words bring into it. Until the browser has looked (the
// first chart) every day is taken as in view.
const daysSeen = new Set();
let daysLookedAt = false;
const dayWatch = typeof IntersectionObserver === 'function' ? new IntersectionObserver((entries) => {
  daysLookedAt = true;
  for (const entry of entries) {
    if (entry.isIntersecting) daysSeen.add(entry.target.column);
    else daysSeen.delete(entry.target.column);
  }
}, { rootMargin: '33% 0px' }) : null;

// The days in view, and the days the list lacks items for when its last item is in
// view: they follow it.
function daysInView() {
  if (!daysLookedAt) return { first: 0, count: dayCount };
  let first = dayCount, last = -1;
  for (const column of daysSeen) {
    if (column >= dayCount) continue;
    first = Math.min(first, column);
    last = Math.max(last, column);
  }
  const made = Math.min(dayList.children.length, dayCount);
  if (made < dayCount && (made === 0 || daysSeen.has(made - 1))) {
    first = Math.min(first, made);
    last = dayCount - 1;
  }
  return last < first ? { first: 0, count: 0 } : { first, count: last - first + 1 };
}

// The list's item for column, made the first time a month has that many days.
function dayItem(column) {
  if (column < dayList.children.length) return dayList.children[column];
  const item = document.createElement('li');
  item.column = column;
  if (dayWatch) dayWatch.observe(item);
  const button = document.createElement('button');
  button.type = 'button';
  button.append('');
  button.addEventListener('click', () => {
    cursorShown = true;
    scrollToColumn(column);
    moveCursor(column);
  });
  item.append(button);
  dayList.append(item);
  return item;
}

// The words of count days from column first into their items, as the core gives them.
function showDayWords(first, count) {
  if (count <= 0) return;
  core._norbex_day_words(first, count);
  JSON.parse(outputText()).forEach((words, k) => {
    update(dayItem(first + k).firstChild.firstChild, 'nodeValue', words);
  });
}

// The list of the chart's days in the core's words (those of shown), today marked,
// today's summary, and the frame opened on today's column, or on day 1 when the month
// does not hold today.
function showDayList(shown) {
  core._norbex_day_list();
  const days = JSON.parse(outputText());
  for (let column = 0; column < dayCount; ++column) {
    const item = dayItem(column);
    const today = column === days.todayColumn;
    item.classList.toggle('today', today);
    if (today) item.setAttribute('aria-current', 'date');
    else item.removeAttribute('aria-current');
  }
  while (dayList.children.length > dayCount) {
    const item = dayList.lastChild;
    if (dayWatch) dayWatch.unobserve(item);
    daysSeen.delete(item.column);
    item.remove();
  }
  showDayWords(shown.first, shown.count);
  if (cursorShown) markListDay(cursor);
  update($('TodaySummary'), 'textContent', days.summary);
  update($('TodaySummary'), 'hidden', !days.summary);
  scrollToColumn(days.todayColumn);
}

// ---- Printing ----

// The core's printed page: its layout units are screen pixels at the print scale,
// rasterised at the page's print scale, with the texts' size and the lines' width of
// that scale, so that paper gets some 330 dots per inch.
const printRatio = numbers.pagePrintScale / numbers.printScale;
function printCanvas(element, width, height, penWidth) {
  const canvas = new ChartCanvas(element, core, { width: width * numbers.printScale, height: height * numbers.printScale },
    penWidth, numbers.pagePrintScale);
  canvas.setRatio(printRatio);
  return canvas;
}
const printChart = printCanvas($('PrintChart'), Math.max(numbers.picture.width, numbers.cleared.width),
  Math.max(numbers.picture.height, numbers.cleared.height), numbers.printPen.chart);

// The printed page of the chart on the picture, as the core lays it out; nothing
// when the picture shows no chart, so the browser's own print never shows an
// earlier person's chart or title. A print from the year view prints its page, until
// that print ends.
function preparePrint() {
  if (document.body.classList.contains('print-year')) return;
  printChart.clear();
  playDrawing(3, printChart);
}
window.addEventListener('beforeprint', preparePrint);
window.addEventListener('afterprint', () => document.body.classList.remove('print-year'));

// ---- The year at a glance ----

const yearDialog = $('YearDialog');
dialogKeys(yearDialog, null);
$('YearClose').addEventListener('click', () => yearDialog.close(''));
// A year's print that never told its end leaves the next print to the chart.
yearDialog.addEventListener('close', () => document.body.classList.remove('print-year'));
// Made at the first year view, so that the start draws no more than the chart.
let yearPicture = null;
let printYear = null;
let printYearDrawn = false;

// The year's page on the screen at the screen's ratio, in a modal dialog over the
// page until it is closed.
function showYear(year) {
  $('YearTitle').textContent = year.caption;
  const ratio = window.devicePixelRatio || 1;
  if (yearPicture) yearPicture.clear();
  else yearPicture = new ChartCanvas($('YearImage'), core, numbers.year);
  if (yearPicture.ratio !== ratio) yearPicture.setRatio(ratio);
  const canvas = $('YearImage');
  canvas.style.width = `${numbers.year.width}px`;
  canvas.style.height = `${numbers.year.height}px`;
  playDrawing(4, yearPicture);
  printYearDrawn = false;
  if (!yearDialog.open) openDialog(yearDialog, $('YearClose'));
}

// The year's page on one landscape page, at the print scale.
$('YearPrint').addEventListener('click', () => {
  if (!printYear) printYear = printCanvas($('PrintYear'), numbers.year.width, numbers.year.height, numbers.printPen.year);
  if (!printYearDrawn) {
    printYear.clear();
    playDrawing(5, printYear);
    printYearDrawn = true;
  }
  document.body.classList.add('print-year');
  window.print();
});

// ---- The register's file ----

// Reads a Biodata.txt written by the desktop (or by this page) as the register.
async function ImportRegister(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  return run('import', { fileName: file.name }, bytes);
}

// Downloads the register as the desktop's Biodata.txt.
function ExportRegister() {
  core._norbex_export();
  download(numbers.registerFile, 'text/plain', output().slice());
}

// ---- Commands ----

// One command at a time, each to its end, as the window's event loop runs them.
let running = Promise.resolve();
function command(handler) {
  return (...args) => {
    running = running.then(() => handler(...args)).catch((error) => showMessage(String(error)));
    return running;
  };
}

const commands = {
  Button1Click: () => run('display'),
  Button2Click: () => run('previous'),
  Button3Click: () => run('next'),
  Today1Click: () => run('thisMonth'),
  Print1Click: () => run('print'),
  ExportCalendarClick: () => run('exportCalendar'),
  YearView1Click: () => run('yearView'),
  R1Click: () => run('register'),
  // The entry the closed list shows, as the core knows it.
  RenameEntryClick: () => run('rename', { index: -1 }),
  RemoveEntryClick: () => run('remove', { index: -1 }),
  ComboBox1Change: () => {
    const list = $('ComboBox1');
    const chosen = list.value === '' ? -1 : Number(list.value);
    return run('choose', { index: chosen });
  },
};

$('Controls').addEventListener('submit', (event) => event.preventDefault());
for (const id of ['Button1', 'Button2', 'Button3', 'Print1', 'R1', 'Today1', 'ExportCalendar', 'YearView1',
  'RenameEntry', 'RemoveEntry']) {
  $(id).addEventListener('click', command(commands[`${id}Click`]));
}
$('ComboBox1').addEventListener('change', command(commands.ComboBox1Change));
$('ImportRegister').addEventListener('change', (event) => {
  const input = event.target;
  const file = input.files && input.files[0];
  if (!file) return;
  command(() => ImportRegister(file).finally(() => { input.value = ''; }))();
});
$('ExportRegister').addEventListener('click', command(ExportRegister));
// Another tab stored the register: the list follows, and the next registration goes
// on top of what that tab stored.
window.addEventListener('storage', (event) => {
  if (event.key === StoreKey || event.key === null) command(() => run('reread'))();
});

// ---- Start-up ----

fitPicture();
// The first chart is on the picture before any box of the start is answered.
running = apply(request('start')).catch((error) => showMessage(String(error)));
performance.mark('first-chart');

new ResizeObserver((entries) => {
  for (const entry of entries) {
    const size = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (size) fitPicture(size.inlineSize, size.blockSize);
    else fitPicture();
    if (cursorShown) moveCursor(cursor);
  }
}).observe(image);

// The page's pictures by name, those made so far.
const pictures = () => ({ chart, print: printChart, year: yearPicture, printYear });

// For the tests and the benchmark: the commands as the controls run them, the text
// cells on the picture, and a clock of their own.
window.norbex = {
  ...Object.fromEntries(Object.entries(commands).map(([name, handler]) => [name, command(handler)])),
  textCells: () => chart.cells,
  kept: () => chart.kept.map(([w]) => Array.from(w)),
  setClock: (year, month, day) => { clock = () => new Date(year, month - 1, day, 12); },
  // Resolves once every command sent so far has ended, and the frame has followed.
  idle: () => running.then(() => listed).then(() => true),
  // The pixels of a picture: 'chart' (Image1), 'print', 'year' or 'printYear'.
  pixels: (which = 'chart') => pictures()[which].pixels(),
  // Shows the part of the list the next frame would, and lays the page out: for the
  // benchmark's figure with the list.
  listNow: () => {
    showListNow();
    return document.getElementById('DayList').getBoundingClientRect().height;
  },
  // How many characters' glyphs a picture has lent, at fractions of a pixel.
  charactersLent: (which = 'chart') => core._norbex_raster_character_count(pictures()[which].picture),
  // Draws a picture again with each text's glyphs lent whole (true), or the
  // characters' where a text is made of them (false).
  lendWhole: (whole, which = 'chart') => {
    const picture = pictures()[which];
    picture.byCharacters = !whole;
    picture.setRatio(picture.ratio, picture.width, picture.height);
  },
  printCells: () => printChart.cells,
  yearCells: () => (yearPicture ? yearPicture.cells : []),
  printYearCells: () => (printYear ? printYear.cells : []),
  ready: true,
};

// ---- New builds ----

// The worker (sw.js) serves every file of one build from its cache, named after a
// digest of them all and of its own code, so every new build is a new sw.js. At each
// load, and each time the page is shown again, the page reads sw.js from the server
// and registers the worker under a digest of what it read. A new digest is a new
// script, which the browser installs at once; an update() of the same script would
// wait while pages load (the browser runs it at its lowest priority), and read sw.js
// through the HTTP cache, where a server that gives the new build the old build's
// times keeps the old one. The new worker takes over as soon as it is installed. A
// page that a worker served runs that worker's build, older than the one taking over,
// and offers a reload; the first worker to take over a page the server sent brings
// nothing newer.
if ('serviceWorker' in navigator) {
  const workers = navigator.serviceWorker;
  let served = Boolean(workers.controller);
  workers.addEventListener('controllerchange', () => {
    if (served) offerNewBuild();
    served = true;
  });
  const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  const lookForNewBuild = () => fetch('sw.js', { cache: 'no-store' })
    .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
    .then((bytes) => crypto.subtle.digest('SHA-256', bytes))
    .then((digest) => workers.register(`sw.js?${hex(new Uint8Array(digest, 0, 8))}`, { updateViaCache: 'none' }))
    .catch(() => {});
  lookForNewBuild();
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') lookForNewBuild();
  });
}

// One line at the foot of the window: the core's words on a button that reloads.
function offerNewBuild() {
  const bar = $('NewBuild');
  if (bar.firstChild) return;
  const reload = document.createElement('button');
  reload.type = 'button';
  reload.textContent = labels.NewBuild;
  reload.addEventListener('click', () => location.reload());
  bar.append(reload);
}
