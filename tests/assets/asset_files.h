// SPDX-License-Identifier: MIT
// The committed picture files and what each must be.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace orvandel::asset_tests {

// A table of the picture files with their sizes and kinds, and helpers that filter it, name test
// cases after its rows and load file bytes. Paths are built on ORVANDEL_ASSET_DIR, which must be
// defined when this is compiled.
enum class PictureKind { Formula, Background };

struct PictureFile {
  const char* name;
  int width;
  int height;
  PictureKind kind;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes.
inline void PrintTo(const PictureFile& file, std::ostream* out) { *out << file.name; }

// Built on the first call and shared afterwards. The order matters: the picture asset test matches
// these rows with allPictureAssets by index.
inline const std::vector<PictureFile>& pictureFiles() {
  static const std::vector<PictureFile> files = {
      {"hydraulics_formula.jpg", 379, 118, PictureKind::Formula},
      {"daubuisson_formula.jpg", 296, 72, PictureKind::Formula},
      {"eta_table.jpg", 645, 76, PictureKind::Formula},
      {"cao_ruizhang_formula.jpg", 278, 90, PictureKind::Formula},
      {"li_fujun_formula.jpg", 262, 65, PictureKind::Formula},
      {"main_background.jpg", 582, 460, PictureKind::Background},
      {"formula_notes.jpg", 550, 842, PictureKind::Background},
  };
  return files;
}

inline std::vector<PictureFile> picturesOfKind(PictureKind kind) {
  std::vector<PictureFile> out;
  for (const auto& f : pictureFiles())
    if (f.kind == kind) out.push_back(f);
  return out;
}

// The file name without its extension, as the name of a test case.
inline std::string fileStem(const PictureFile& file) {
  const std::string name = file.name;
  // Cuts at the first full stop, so "eta_table.jpg" gives "eta_table".
  return name.substr(0, name.find('.'));
}

inline std::string assetPath(const std::string& name) {
  return std::string(ORVANDEL_ASSET_DIR) + "/" + name;
}

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace orvandel::asset_tests
