// SPDX-License-Identifier: MIT

// The page: reads its controls, sends each command to the core's program model
// (norbex.wasm) as one request, and applies the one answer that comes back: the
// controls' texts, the list, the chart on Image1, the dialogs, the print. Every
// rule, text and number is the core's; what is here is the page's own business
// (start-up, controls, wiring the commands); the chart and its days, the dialogs and
// the year view have files of their own.

import { StoreKey, ask, pixels, textOf } from './core.js';
import { composedAsDrawn, setFont } from './canvas.js';
import { fitPicture, listSoon, setDays, setPictureSize, showDayList, showPicture, update } from './chart.js';
import { askCalendar, askName, download, showMessage } from './dialogs.js';
import { printChart, showYear } from './year.js';

const $ = (id) => document.getElementById(id);

// ---- What the core gives the page once ----

const numbers = ask({ command: 'numbers' });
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
  for (const id of ['NameTitle', 'CalendarTitle', 'CalendarFromLabel', 'CalendarMonthsLabel', 'CalendarAlmanacLabel',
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
  setPictureSize(numbers.picture);
  document.querySelector('meta[name="description"]').content = labels.Description;
  // The printed paper and its margins.
  const paper = document.createElement('style');
  paper.textContent = `@page { size: ${numbers.paper.width}mm ${numbers.paper.height}mm; margin: ${numbers.paper.margin}mm; }`;
  document.head.append(paper);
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


// ---- Commands ----

// Sends a command with the controls as they stand; the answer as the core gave it.
function request(command, extra = {}) {
  return ask({ command, fields: readFields(), today: today(), now: Math.floor(Date.now() / 1000), ...extra });
}

// Does what an answer asks, in its order.
async function apply(answer) {
  if (answer.fields) showFields(answer.fields);
  if (answer.list) showList(answer.list);
  if (answer.picture === 'replaced') {
    showPicture('chart');
    listSoon();
  }
  if (answer.picture !== 'none') setDays(answer.days);
  for (const box of answer.boxes) await showMessage(box.text);
  if (answer.note) showPicture('note');
  if (answer.askName) {
    const name = await askName(answer.askName.prefill);
    return apply(request('name', { name }));
  }
  if (answer.question !== undefined) {
    const ok = await showMessage(answer.question, true);
    return apply(request('confirm', { ok }));
  }
  if (answer.print) printChart();
  if (answer.askCalendar) {
    const file = await askCalendar(answer.askCalendar, (choice) => request('calendar', { choice }));
    if (file) return apply(file);
  }
  if (answer.file) download(answer.file);
  if (answer.year) showYear(answer.year, numbers.year);
  return answer;
}

const run = (command, extra) => apply(request(command, extra));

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
  ExportCalendar1Click: () => run('exportCalendar'),
  YearView1Click: () => run('yearView'),
  R1Click: () => run('addBirthDate'),
  // The entry the closed list shows, as the core knows it.
  RenameEntryClick: () => run('rename', { index: -1 }),
  RemoveEntryClick: () => run('remove', { index: -1 }),
  ComboBox1Change: () => {
    const list = $('ComboBox1');
    const chosen = list.value === '' ? -1 : Number(list.value);
    return run('choose', { index: chosen });
  },
  // Reads a Biodata.txt written by the desktop (or by this page) as the register.
  ImportRegister: async (file) => run('import', { fileName: file.name, bytes: textOf(new Uint8Array(await file.arrayBuffer())) }),
  // Downloads the register as the desktop's Biodata.txt.
  ExportRegister: () => download(ask({ command: 'export' })),
};

$('Controls').addEventListener('submit', (event) => event.preventDefault());
for (const id of ['Button1', 'Button2', 'Button3', 'Print1', 'R1', 'Today1', 'ExportCalendar1', 'YearView1',
  'RenameEntry', 'RemoveEntry']) {
  $(id).addEventListener('click', command(commands[`${id}Click`]));
}
$('ComboBox1').addEventListener('change', command(commands.ComboBox1Change));
$('ImportRegister').addEventListener('change', (event) => {
  const input = event.target;
  const file = input.files && input.files[0];
  if (!file) return;
  command(() => commands.ImportRegister(file).finally(() => { input.value = ''; }))();
});
$('ExportRegister').addEventListener('click', command(commands.ExportRegister));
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

const cells = (picture) => ask({ command: 'cells', picture }).map(([x, y, w, h, text]) => ({ x, y, w, h, text }));
const nextFrame = () => new Promise((resolve) => { requestAnimationFrame(() => resolve(true)); });

// For the tests and the benchmark: the commands as the controls run them, the text
// cells and pixels of the pictures, and a clock of their own.
window.norbex = {
  ...Object.fromEntries(Object.entries(commands).map(([name, handler]) => [name, command(handler)])),
  textCells: () => cells('chart'),
  printCells: () => cells('print'),
  yearCells: () => cells('year'),
  printYearCells: () => cells('printYear'),
  // The pixels of a picture as last played: 'chart' (Image1), 'print', 'year' or 'printYear'.
  pixels: (which = 'chart') => pixels(which),
  // The texts of a picture put together from their characters at pixelSize, and those
  // whose glyphs differ from the text drawn whole.
  composedAsDrawn: (which, pixelSize) => composedAsDrawn(cells(which).map((cell) => cell.text), pixelSize),
  setClock: (year, month, day) => { clock = () => new Date(year, month - 1, day, 12); },
  // Resolves once every command sent so far has ended, and the frame has followed.
  idle: () => running.then(nextFrame),
  // Writes the list now and lays the page out: for the benchmark's figure with the list.
  listNow: () => {
    showDayList();
    return document.getElementById('DayList').getBoundingClientRect().height;
  },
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
