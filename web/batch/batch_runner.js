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
//   // result: {status, output, sheet, errors, sheetName}: status as
//   // orvandel-cli ends (0, 1 or 2), the texts as Uint8Array (sheet null
//   // when none was written).
//   runner.cancel();  // ends the run at once; the runner starts afresh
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
      const { status, output, sheet, errors, sheetName } = message;
      finish(current.resolve, { status, output, sheet, errors, sheetName });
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

  runner.run = function (name, bytes, options, onProgress) {
    if (current) return Promise.reject(new Error('a batch is running'));
    return new Promise((resolve, reject) => {
      current = { id: nextId++, resolve, reject, onProgress };
      worker.postMessage(
        { type: 'run', id: current.id, name, bytes, options, environment: environment || {} },
        bytes instanceof ArrayBuffer ? [bytes] : []);
    });
  };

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
  start();
  return runner;
}
