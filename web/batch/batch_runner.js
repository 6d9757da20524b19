// SPDX-License-Identifier: MIT
// The page's side of the batch worker: starts the worker from a blob: URL
// made of its own source (WORKER_SOURCE, put in by the build) and runs one
// batch at a time in it.
//
//   const runner = createBatchRunner();
//   await runner.ready;
//   const result = await runner.run(file.name, await file.arrayBuffer(),
//       {method: 'all', excel: false, adopt: 'root', vary: '', sheet: true},
//       (done, total) => { ... });
//   // result: {status, output, sheet, errors, sheetName, timings}: status
//   // as orvandel-cli ends (0, 1 or 2), the texts as Uint8Array (sheet
//   // null when none was written), timings the worker's milliseconds of
//   // writing the input, running the program and reading the output.
//   // Any command line: the files given, those named in outputs back.
//   const one = await runner.command(['sheet', 'li-fujun', '--Q', '1500',
//       '--Aj', '300', '--A0m', '450', '-o', 'li.html'], {}, ['li.html']);
//   // one: {status, output, errors, files: {'li.html': Uint8Array}}
//   runner.cancel();  // ends the run at once; the runner starts afresh
//   runner.close();   // ends the worker
function createBatchRunner(environment) {
  let worker = null;
  let current = null;
  let nextId = 1;
  const runner = {};

  function start() {
    const url = URL.createObjectURL(new Blob([WORKER_SOURCE], { type: 'text/javascript' }));
    worker = new Worker(url);
    runner.ready = new Promise((resolve, reject) => {
      worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') {
          URL.revokeObjectURL(url);
          resolve();
        } else if (message.type === 'failed' && message.id === undefined) {
          reject(new Error(message.reason));  // the wasm did not start
        } else if (current && message.id === current.id) {
          receive(message);
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        const reason = event.message || 'worker error';
        reject(new Error(reason));
        if (current) finish(current.reject, new Error(reason));
      };
    });
    // Nobody need wait on readiness for a run to work.
    runner.ready.catch(() => {});
  }

  function finish(settle, value) {
    current = null;
    settle(value);
  }

  function receive(message) {
    if (message.type === 'progress') {
      if (current.onProgress) current.onProgress(message.done, message.total);
    } else if (message.type === 'finished') {
      const result = Object.assign({}, message);
      delete result.type;
      delete result.id;
      finish(current.resolve, result);
    } else if (message.type === 'failed') {
      // The program broke down (out of memory, say): its state is lost.
      const error = new Error(message.reason);
      const settle = current.reject;
      restart();
      settle(error);
    }
  }

  function restart() {
    if (worker) worker.terminate();
    current = null;
    start();
  }

  function post(message, transfer, onProgress) {
    if (current) return Promise.reject(new Error('a batch is running'));
    return new Promise((resolve, reject) => {
      current = { id: nextId++, resolve, reject, onProgress };
      message.id = current.id;
      message.environment = environment || {};
      worker.postMessage(message, transfer);
    });
  }

  runner.run = (name, bytes, options, onProgress) =>
    post({ type: 'run', name, bytes, options }, bytes instanceof ArrayBuffer ? [bytes] : [], onProgress);

  runner.command = (args, files, outputs) =>
    post({ type: 'command', arguments: args, files: files || {}, outputs: outputs || [] }, []);

  // True when a run was ended.
  runner.cancel = function () {
    if (!current) return false;
    const settle = current.reject;
    restart();
    const error = new Error('cancelled');
    error.cancelled = true;
    settle(error);
    return true;
  };

  runner.running = () => current !== null;
  // Ends the worker for good, a run with it.
  runner.close = function () {
    if (current) current.reject(new Error('closed'));
    current = null;
    worker.terminate();
  };
  start();
  return runner;
}
