// SPDX-License-Identifier: MIT

// The page's dialogs: a message or question, the name prompt, the calendar export's
// choices, and the download of a file the core made. Each resolves with what closed
// it; the texts are the core's.

import { bytesOf } from './core.js';

const $ = (id) => document.getElementById(id);


// Opens dialog with its first button focused; resolves with what closed it.
export function openDialog(dialog, focus) {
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
export function dialogKeys(dialog, confirm = () => true) {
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
export async function showMessage(text, question = false) {
  $('MessageText').textContent = text;
  $('MessageCancel').hidden = !question;
  message.setAttribute('role', question ? 'dialog' : 'alertdialog');
  return (await openDialog(message, $('MessageOK'))) === 'ok';
}

const nameDialog = $('NameDialog');
dialogKeys(nameDialog);
$('NameOK').addEventListener('click', () => nameDialog.close('ok'));
$('NameCancel').addEventListener('click', () => nameDialog.close(''));

// The name prompt of registering: the name as typed, or null for a cancel.
export async function askName(prefill) {
  $('NameEdit').value = prefill;
  const done = openDialog(nameDialog, $('NameEdit'));
  $('NameEdit').select();
  return (await done) === 'ok' ? $('NameEdit').value : null;
}

// The calendar export's dialog, its fields as the core prefilled them. OK and Share
// take the file from the core with the fields as they stand; a field it cannot read
// is told over the dialog, which stays open for the correction. Resolves with the
// core's answer holding the file to download, or null when cancelled or shared.
const calendarDialog = $('CalendarDialog');
let calendarFile = null;
// Sends the dialog's choices to the core; its answer.
let sendChoice = null;
let alarmOffered = '';

function calendarChoice() {
  return {
    from: $('CalendarFrom').value,
    months: $('CalendarMonths').value,
    almanacDays: $('CalendarAlmanac').checked,
    alarm: $('CalendarAlarmOn').checked ? $('CalendarAlarm').value : null,
    alarmKinds: [...$('CalendarAlarmKinds').querySelectorAll('input:checked')].map((box) => box.value),
  };
}

// The file for the dialog's fields, or null once the core's refusal was shown.
async function takeCalendar() {
  const answer = sendChoice(calendarChoice());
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
  const file = new File([bytesOf(answer.file.bytes)], answer.file.name, { type: answer.file.type });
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

export async function askCalendar(prefill, send) {
  sendChoice = send;
  $('CalendarFrom').value = prefill.from;
  $('CalendarMonths').value = prefill.months;
  $('CalendarAlmanac').checked = prefill.almanacDays;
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

// Saves a file the core made ({name, type, bytes}) under its name, through the
// browser's download.
export function download(file) {
  const url = URL.createObjectURL(new Blob([bytesOf(file.bytes)], { type: file.type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = file.name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

