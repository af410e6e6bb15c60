// SPDX-License-Identifier: MIT

// Image1 and the month's days: the chart the core plays at the pixels the canvas is
// shown on, the day under the pointer, the keyboard's cursor, and the month as a
// list with today's summary. Which column a point or a key names, and each day's
// box and words, are the core's answers.

import { ask, play } from './core.js';
import { show } from './canvas.js';

const $ = (id) => document.getElementById(id);

// Sets a property of what the page shows only when it changes: the browser lays out
// again what a write touches, even of the same value.
export function update(target, property, value) {
  if (target[property] !== value) target[property] = value;
}

const image = $('Image1');
const tip = $('DayTip');
const chartFrame = $('ChartFrame');
const dayList = $('DayList');
const frame = $('DayFrame');
let picture = { width: 0, height: 0 };  // the chart's size in its units, the core's
let cursor = 0;
let cursorShown = false;
// The picture the canvas shows, 'chart' or 'note' (with its note), and its device
// pixels.
let shown = 'chart';
let device = { width: 0, height: 0 };

export function setPictureSize(size) {
  picture = size;
  image.width = size.width;
  image.height = size.height;
}

// Plays the model's picture ('chart', or 'note' with its note) onto Image1.
export function showPicture(name) {
  shown = name;
  show(image, play({ picture: name, width: device.width, height: device.height, ratio: device.width / picture.width }));
}

// The picture's device pixels: the canvas's box on the screen times the ratio, so the
// chart is drawn for the pixels it is shown on, at any width and zoom.
export function fitPicture(width, height) {
  if (!(width > 0 && height > 0)) {
    const box = image.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    width = Math.round(box.width * ratio);
    height = Math.round(box.height * ratio);
  }
  if (!(width > 0 && height > 0)) return;
  if (width === device.width && height === device.height) return;
  device = { width, height };
  showPicture(shown);
}

const day = (request) => ask({ command: 'day', ...request });

// A box in the picture's units in CSS pixels of the chart's holder.
function shownBox(box) {
  const scale = image.getBoundingClientRect().width / picture.width;
  return { left: image.offsetLeft + box.x * scale, top: image.offsetTop + box.y * scale,
    width: box.width * scale, height: box.height * scale };
}

// Scrolls the chart's frame sideways to bring a box to its middle; to the start for
// none.
function scrollTo(box) {
  if (!box) {
    chartFrame.scrollLeft = 0;
    return;
  }
  const b = shownBox(box);
  chartFrame.scrollLeft = b.left + b.width / 2 - chartFrame.clientWidth / 2;
}

function showTip(found, below) {
  if (found.column < 0 || !found.text) {
    tip.hidden = true;
    return;
  }
  tip.textContent = found.text;
  tip.hidden = false;
  const box = shownBox(found.box);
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

// A new picture of count days: the cursor stays on its column, or the month's last.
export function setDays(count) {
  image.classList.toggle('no-days', count === 0);
  update(tip, 'hidden', true);
  if (cursorShown) moveCursor(day({ column: cursor }));
  else update(frame, 'hidden', true);
}

// The cursor onto a day the core found.
function moveCursor(found) {
  if (found.column < 0) {
    frame.hidden = true;
    $('DayText').textContent = '';
    markListDay(-1);
    return;
  }
  cursor = found.column;
  const box = shownBox(found.box);
  Object.assign(frame.style, {
    left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px`,
  });
  frame.hidden = false;
  $('DayText').textContent = found.text;
  showTip(found, true);
  markListDay(cursor);
}

// The list's item of the cursor's day, -1 for none.
function markListDay(column) {
  for (const [k, item] of [...dayList.children].entries()) item.classList.toggle('cursor', k === column);
}

// The day under a pointer's event.
function dayAt(event) {
  const box = image.getBoundingClientRect();
  const units = picture.width / box.width;
  return day({ x: (event.clientX - box.left) * units, y: (event.clientY - box.top) * units });
}

image.addEventListener('pointermove', (event) => {
  if (event.pointerType !== 'mouse') return;
  showTip(dayAt(event), false);
});
// A tap, not a swipe: a swipe scrolls the frame and leaves the cursor (and the month)
// where they are.
image.addEventListener('click', (event) => {
  if (event.pointerType === 'mouse') return;
  const found = dayAt(event);
  if (found.column >= 0) {
    cursorShown = true;
    moveCursor(found);
  }
});
image.addEventListener('pointerleave', () => { if (!cursorShown) tip.hidden = true; });
image.addEventListener('focus', () => {
  cursorShown = true;
  moveCursor(day({ column: cursor }));
});
image.addEventListener('blur', () => {
  cursorShown = false;
  frame.hidden = true;
  tip.hidden = true;
  markListDay(-1);
});
const cursorKeys = { ArrowLeft: 'left', ArrowRight: 'right', Home: 'home', End: 'end' };
image.addEventListener('keydown', (event) => {
  if (!(event.key in cursorKeys) || event.altKey || event.ctrlKey || event.metaKey) return;
  event.preventDefault();
  const found = day({ key: cursorKeys[event.key], column: cursor });
  if (found.column < 0) return;
  const box = shownBox(found.box);
  // The frame follows the cursor out of its view.
  if (box.left < chartFrame.scrollLeft || box.left + box.width > chartFrame.scrollLeft + chartFrame.clientWidth) {
    scrollTo(found.box);
  }
  moveCursor(found);
});

const resized = new ResizeObserver((entries) => {
  for (const entry of entries) {
    const size = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (size) fitPicture(size.inlineSize, size.blockSize);
    else fitPicture();
    if (cursorShown) moveCursor(day({ column: cursor }));
  }
});
resized.observe(image);

// ---- The month as a list, and today ----

// The list's item for column, made the first time a month has that many days.
function dayItem(column) {
  if (column < dayList.children.length) return dayList.children[column];
  const item = document.createElement('li');
  const button = document.createElement('button');
  button.type = 'button';
  button.append('');
  button.addEventListener('click', () => {
    cursorShown = true;
    const found = day({ column });
    scrollTo(found.box);
    moveCursor(found);
  });
  item.append(button);
  dayList.append(item);
  return item;
}

// The list of the chart's days in the core's words, today marked, today's summary,
// and the frame opened on today's column, or on day 1 when the month does not hold
// today.
export function showDayList() {
  listWanted = false;
  const days = ask({ command: 'days' });
  days.words.forEach((words, column) => {
    const item = dayItem(column);
    update(item.firstChild.firstChild, 'nodeValue', words);
    const today = column === days.today;
    item.classList.toggle('today', today);
    if (today) item.setAttribute('aria-current', 'date');
    else item.removeAttribute('aria-current');
  });
  while (dayList.children.length > days.words.length) dayList.lastChild.remove();
  if (cursorShown) markListDay(cursor);
  update($('TodaySummary'), 'textContent', days.summary);
  update($('TodaySummary'), 'hidden', !days.summary);
  scrollTo(days.box);
}

// A new chart's list and scroll follow at the next frame, when the browser lays the
// page out anyway: in the command they would lay the page out once for every command
// rather than once for every frame.
let listWanted = false;
export function listSoon() {
  if (listWanted) return;
  listWanted = true;
  requestAnimationFrame(() => { if (listWanted) showDayList(); });
}
