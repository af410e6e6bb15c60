// SPDX-License-Identifier: MIT

// The year at a glance in its dialog, and the prints: the chart's printed page and
// the year's, each played by the core at the print scale onto a canvas that only
// the print shows.

import { play } from './core.js';
import { show } from './canvas.js';
import { dialogKeys, openDialog } from './dialogs.js';

const $ = (id) => document.getElementById(id);
const yearDialog = $('YearDialog');

// The printed page of the chart on the picture, as the core lays it out; nothing
// when the picture shows no chart, so the browser's own print never shows an
// earlier person's chart or title. A print from the year view prints its page, until
// that print ends.
export function preparePrint() {
  if (document.body.classList.contains('print-year')) return;
  show($('PrintChart'), play({ picture: 'print' }));
}

// The chart's printed page through the browser's print.
export function printChart() {
  document.body.classList.remove('print-year');
  preparePrint();
  window.print();
}

window.addEventListener('beforeprint', preparePrint);
window.addEventListener('afterprint', () => document.body.classList.remove('print-year'));

dialogKeys(yearDialog, null);
$('YearClose').addEventListener('click', () => yearDialog.close(''));
// A year's print that never told its end leaves the next print to the chart.
yearDialog.addEventListener('close', () => document.body.classList.remove('print-year'));
let printYearDrawn = false;

// The year's page on the screen at the screen's ratio, in a modal dialog over the
// page until it is closed; size is the page's in CSS pixels.
export function showYear(year, size) {
  $('YearTitle').textContent = year.caption;
  const canvas = $('YearImage');
  show(canvas, play({ picture: 'year', ratio: window.devicePixelRatio || 1 }));
  canvas.style.width = `${size.width}px`;
  canvas.style.height = `${size.height}px`;
  printYearDrawn = false;
  if (!yearDialog.open) openDialog(yearDialog, $('YearClose'));
}

// The year's page on one landscape page, at the print scale.
$('YearPrint').addEventListener('click', () => {
  if (!printYearDrawn) {
    show($('PrintYear'), play({ picture: 'printYear' }));
    printYearDrawn = true;
  }
  document.body.classList.add('print-year');
  window.print();
});
