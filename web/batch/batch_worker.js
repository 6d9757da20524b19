// SPDX-License-Identifier: MIT
// Linked after the command line's loader (--post-js): the worker's side of
// the batch view. The page posts a CSV file's bytes and the batch options;
// this runs `orvandel-cli batch` on them in the worker's memory file system
// and posts back the progress, the status, the output CSV, the calculation
// sheet and what the program wrote to standard error. Nothing here reaches
// the network.
//
// Page to worker: {type: 'run', id, name, bytes, options, environment}
//   options: {method, excel, adopt, vary, sheet}, as the command line takes
//   them; environment: variables for the program (SOURCE_DATE_EPOCH, TZ).
//   Or any command line, `orvandel-cli sheet` say: {type: 'command', id,
//   arguments, files: {name: bytes}, outputs: [name], environment}, answered
//   by {type: 'finished', id, status, output, errors, files: {name: bytes}}.
// Worker to page: {type: 'ready'}; {type: 'progress', id, done, total};
//   {type: 'finished', id, status, output, sheet, errors, sheetName,
//   timings}, the three texts as bytes (the sheet null when none was
//   written), timings the milliseconds of its steps;
//   {type: 'failed', id, reason} when the program itself broke down.
(function () {
  'use strict';
  const FOLDER = '/batch';
  const PROGRESS_INTERVAL_MS = 100;
  let started = false;
  const waiting = [];

  function cString(text) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  }

  function bytesAt(pointer, size) {
    return HEAPU8.slice(pointer, pointer + size);
  }

  // The arguments of `orvandel-cli batch` for the options of the view.
  function batchArguments(name, sheetName, options) {
    const args = ['batch', '--', name === '-' ? './-' : name];
    if (options.method) args.push('--method', options.method);
    if (options.excel) args.push('--excel');
    if (options.adopt) args.push('--adopt', options.adopt);
    if (options.vary) args.push('--vary', options.vary);
    if (options.sheet) args.push('--sheet', sheetName);
    return args;
  }

  function runCommandLine(args) {
    const pointers = args.map(cString);
    const table = _malloc(4 * pointers.length);
    pointers.forEach((p, k) => { HEAPU32[(table >> 2) + k] = p; });
    try {
      return _orvandel_run_command_line(pointers.length, table);
    } finally {
      pointers.forEach((p) => _free(p));
      _free(table);
    }
  }

  // Reports how far the program has read the input file: every read of the
  // file goes through its node's operations.
  function watchReads(path, total, report) {
    const node = FS.lookupPath(path).node;
    const operations = node.stream_ops;
    node.stream_ops = Object.assign({}, operations, {
      read(stream, buffer, offset, length, position) {
        const count = operations.read(stream, buffer, offset, length, position);
        report(position + count, total);
        return count;
      },
    });
  }

  function removeIfThere(path) {
    try {
      FS.unlink(path);
    } catch (e) {
      // Not written: nothing to remove.
    }
  }

  // Whatever a run left in the folder (a chart it was asked for, say).
  function emptyFolder() {
    for (const name of FS.readdir(FOLDER)) {
      if (name !== '.' && name !== '..') removeIfThere(FOLDER + '/' + name);
    }
  }

  function readIfThere(path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null;
    }
  }

  function setEnvironment(environment) {
    for (const key of Object.keys(environment || {})) {
      const k = cString(key);
      const v = cString(String(environment[key]));
      _orvandel_set_environment(k, v);
      _free(k);
      _free(v);
    }
  }

  // Any command line, with input files and the output files to send back.
  function runCommand(message) {
    const id = message.id;
    const files = message.files || {};
    const wanted = message.outputs || [];
    setEnvironment(message.environment);
    const names = Object.keys(files);
    for (const name of names) FS.writeFile(FOLDER + '/' + name, new Uint8Array(files[name]));
    try {
      const status = runCommandLine(message.arguments);
      const output = bytesAt(_orvandel_standard_output(), _orvandel_standard_output_size());
      const errors = bytesAt(_orvandel_standard_error(), _orvandel_standard_error_size());
      const written = {};
      const transfer = [output.buffer, errors.buffer];
      for (const name of wanted) {
        const bytes = readIfThere(FOLDER + '/' + name);
        if (bytes) {
          written[name] = bytes;
          transfer.push(bytes.buffer);
        }
      }
      postMessage({ type: 'finished', id, status, output, errors, files: written }, transfer);
    } finally {
      emptyFolder();
    }
  }

  function run(message) {
    // No destructuring here: emscripten's JavaScript optimizer garbles it.
    const id = message.id;
    const options = message.options || {};
    const name = message.name || 'batch.csv';
    const stem = name.replace(/\.[^.]*$/, '') || name;
    const sheetName = stem + '-计算书.html';
    const inputPath = FOLDER + '/' + (name === '-' ? './-' : name);
    const sheetPath = FOLDER + '/' + sheetName;
    setEnvironment(message.environment);
    const started = performance.now();
    const bytes = new Uint8Array(message.bytes);
    FS.writeFile(inputPath, bytes);
    let last = 0;
    watchReads(inputPath, bytes.length, (done, total) => {
      const now = performance.now();
      if (now - last < PROGRESS_INTERVAL_MS) return;
      last = now;
      postMessage({ type: 'progress', id, done, total });
    });
    try {
      const written = performance.now();
      const status = runCommandLine(batchArguments(name, sheetName, options));
      const ran = performance.now();
      const output = bytesAt(_orvandel_standard_output(), _orvandel_standard_output_size());
      const errors = bytesAt(_orvandel_standard_error(), _orvandel_standard_error_size());
      const sheet = readIfThere(sheetPath);
      const transfer = [output.buffer, errors.buffer];
      if (sheet) transfer.push(sheet.buffer);
      // Where the worker's time went, in milliseconds, for the benchmark.
      const timings = { write: written - started, run: ran - written, read: performance.now() - ran };
      postMessage({ type: 'finished', id, status, output, sheet, errors, sheetName, timings }, transfer);
    } finally {
      emptyFolder();
    }
  }

  function receive(message) {
    if (message.type !== 'run' && message.type !== 'command') return;
    try {
      if (message.type === 'run') run(message);
      else runCommand(message);
    } catch (e) {
      const known = _orvandel_failure();
      const reason = known ? UTF8ToString(known) : String(e && e.message ? e.message : e);
      postMessage({ type: 'failed', id: message.id, reason });
    }
  }

  function start() {
    started = true;
    FS.mkdir(FOLDER);
    FS.chdir(FOLDER);
    postMessage({ type: 'ready' });
    while (waiting.length) receive(waiting.shift());
  }

  self.onmessage = (event) => {
    if (started) receive(event.data);
    else waiting.push(event.data);
  };
  if (runtimeInitialized) start();
  else Module.onRuntimeInitialized = start;
})();
