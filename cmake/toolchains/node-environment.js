// SPDX-License-Identifier: MIT
// Linked before a program's loader (--pre-js): the program sees the
// environment of the process that started it, as a native program does,
// instead of the fixed one emscripten makes up for it.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  for (const name of ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_']) ENV[name] = undefined;
  Object.assign(ENV, process.env);
});
