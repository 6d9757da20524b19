// SPDX-License-Identifier: MIT
// A key's name and definition, read from its row of the catalogue.
#include "ui/shell/window_catalog.h"

namespace orvandel {

namespace {

const WindowCatalogRow* rowOf(WindowKey key) {
  const auto index = static_cast<std::size_t>(key);
  return index < std::size(kWindowCatalog) ? &kWindowCatalog[index] : nullptr;
}

}  // namespace

std::string_view windowKeyName(WindowKey key) {
  const WindowCatalogRow* row = rowOf(key);
  return row != nullptr ? row->name : "?";
}

const WindowDefinition& windowDefinition(WindowKey key) {
  const WindowCatalogRow* row = rowOf(key);
  return row != nullptr ? *row->definition : shell::MainWindow;
}

}  // namespace orvandel
