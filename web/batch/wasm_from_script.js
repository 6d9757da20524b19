// SPDX-License-Identifier: MIT
// Linked before the worker's loader (--pre-js): the wasm comes from the
// worker script itself, where the build put it gzip-compressed and in
// base64 (ORVANDEL_COMPRESSED_WASM, defined ahead of the loader), about
// half the size that the loader's own embedding takes. It is unpacked and
// compiled in the worker; nothing is fetched.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  const compressed = Uint8Array.from(atob(ORVANDEL_COMPRESSED_WASM), function (c) {
    return c.charCodeAt(0);
  });
  const unpacked = new Blob([compressed]).stream().pipeThrough(new DecompressionStream('gzip'));
  new Response(unpacked)
    .arrayBuffer()
    .then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    })
    .then(function (result) {
      receiveInstance(result.instance, result.module);
    }, function (reason) {
      postMessage({ type: 'failed', reason: 'wasm: ' + reason });
    });
  return {};
};
