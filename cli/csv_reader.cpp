// SPDX-License-Identifier: MIT
#include "cli/csv_reader.h"

#include <algorithm>
#include <cstring>

#include "cli/encoding/text_encoding.h"
#include "cli/file_start.h"

namespace orvandel::cli {

namespace {

// Enough for every start-of-file check.
constexpr std::size_t kHeadSize = 4096;
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string lineText(std::uint64_t line) { return "第 " + std::to_string(line) + " 行"; }

bool isAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool CsvReader::fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kChunkSize);
  const std::size_t n = source_.read(buffer_.data() + old, kChunkSize);
  buffer_.resize(old + n);
  if (n == 0) {
    eof_ = true;
    if (source_.failed()) error_ = "读取文件失败";
  }
  if (deciding_ && encoding_ == FileEncoding::Undecided) {
    decider_.feed(std::string_view(buffer_).substr(old), n == 0);
    adoptVerdict(false);
  }
  return n > 0;
}

void CsvReader::tellVerdict(Verdict verdict) { told_ = verdict; }

void CsvReader::adoptVerdict(bool atEnd) {
  const Verdict verdict = told_ ? *told_ : decider_.verdict();
  switch (verdict) {
    case Verdict::Utf8: encoding_ = FileEncoding::Utf8; break;
    case Verdict::Gbk: encoding_ = FileEncoding::Gbk; break;
    case Verdict::Neither:
      if (error_.empty()) error_ = "无法识别文件的编码：既不是 UTF-8 也不是 GBK";
      break;
    case Verdict::Undecided:
      // Read to the end with nothing that only one of the two reads.
      if (atEnd) encoding_ = FileEncoding::Utf8;
      break;
  }
}

// Reads on until the bytes decide the encoding (or the file ends); `end`,
// an offset in the buffer, comes back moved with the bytes it points to.
std::size_t CsvReader::awaitVerdict(std::size_t end) {
  const std::size_t offset = end - pos_;
  while (encoding_ == FileEncoding::Undecided && error_.empty() && fill()) {
  }
  if (encoding_ == FileEncoding::Undecided && error_.empty()) adoptVerdict(true);
  return pos_ + offset;
}

bool CsvReader::start() {
  while (buffer_.size() < kHeadSize && fill()) {
  }
  const std::string_view head(buffer_);
  const FileStart kind = classifyFileStart(head);
  const std::string_view refusal = refusalText(kind);
  if (!refusal.empty()) {
    error_ = std::string(refusal);
    return false;
  }
  if (kind == FileStart::Utf8WithBom) {
    encoding_ = FileEncoding::Utf8WithBom;
    pos_ = kUtf8Bom.size();
    return error_.empty();
  }
  if (told_) {
    adoptVerdict(true);
  } else {
    // From here on every byte read goes through the decider.
    deciding_ = true;
    decider_.feed(head, eof_);
    adoptVerdict(eof_);
  }
  return error_.empty();
}

// Checks the bytes; a GBK record is also converted into `out` (a UTF-8
// record is used as it stands).
bool CsvReader::decode(std::string_view raw, std::uint64_t firstLine, std::string& out) {
  out.clear();
  const bool gbk = encoding_ == FileEncoding::Gbk;
  std::size_t valid = gbk ? validGbkLength(raw) : validUtf8Length(raw);
  // A NUL byte is text in neither encoding (and a sign of UTF-16).
  valid = std::min(valid, raw.find('\0'));
  if (valid != raw.size()) {
    const auto lines =
        std::count(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(valid), lineEnd_);
    error_ = lineText(firstLine + static_cast<std::uint64_t>(lines)) + "含有 " +
             (gbk ? "GBK" : "UTF-8") + " 编码中无效的字节";
    return false;
  }
  if (gbk) appendGbkAsUtf8(raw, out);
  return true;
}

bool CsvReader::splitFields(std::string_view record, CsvRecord& out) {
  // Room for every field at once, so that a wide record is never held
  // twice while its list grows (a quoted comma only asks for more room).
  const auto commas = static_cast<std::size_t>(std::count(record.begin(), record.end(), ','));
  out.fields.reserve(std::min(commas + 1, limits_.fields));
  std::size_t count = 0;
  const auto field = [&]() -> std::string& {
    if (count == out.fields.size()) out.fields.emplace_back();
    return out.fields[count];
  };
  std::size_t i = 0;
  while (true) {
    std::string& f = field();
    if (i < record.size() && record[i] == '"') {
      // Quoted: up to the closing quote, a doubled quote standing for one;
      // anything after the closing quote up to the comma is kept as well.
      f.clear();
      ++i;
      while (i < record.size()) {
        const char c = record[i++];
        if (c != '"') {
          f += c;
        } else if (i < record.size() && record[i] == '"') {
          f += '"';
          ++i;
        } else {
          break;
        }
      }
      const std::size_t comma = record.find(',', i);
      f.append(
          record.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
      i = comma;
    } else {
      const std::size_t comma = record.find(',', i);
      f.assign(
          record.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
      i = comma;
    }
    if (i == std::string_view::npos) break;
    ++i;
    ++count;
    if (count == limits_.fields) {
      error_ = lineText(out.line) + "的字段多于上限 " + std::to_string(limits_.fields) + " 个";
      return false;
    }
  }
  out.fields.resize(count + 1);
  return true;
}

// The first line end outside quotes: a CR without an LF after it makes CR
// the line end of the whole file (as older spreadsheets write it).
char CsvReader::decideLineEnd() {
  bool quoted = false;
  for (std::size_t k = pos_;; ++k) {
    if (k == buffer_.size()) {
      const std::size_t offset = k - pos_;
      if (offset > limits_.recordBytes || !fill()) return '\n';
      k = pos_ + offset;
    }
    const char c = buffer_[k];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '\r' && c != '\n')) continue;
    if (c == '\n') return '\n';
    if (k + 1 == buffer_.size()) {
      const std::size_t offset = k - pos_;
      fill();
      k = pos_ + offset;
    }
    return k + 1 < buffer_.size() && buffer_[k + 1] == '\n' ? '\n' : '\r';
  }
}

std::optional<CsvRecord> CsvReader::next() {
  CsvRecord record;
  if (!next(record)) return std::nullopt;
  return record;
}

bool CsvReader::next(CsvRecord& record) {
  if (lineEnd_ == 0) lineEnd_ = decideLineEnd();
  if (!error_.empty()) return false;
  while (true) {
    // Find the end of the record: a line end outside quotes. Neither the
    // quote, the comma, the CR nor the LF can be the second byte of a GBK
    // character, so the raw bytes can be split before they are decoded.
    std::size_t scan = pos_;
    bool quoted = false;
    bool anyQuote = false;
    std::size_t end = std::string::npos;
    while (end == std::string::npos) {
      while (scan < buffer_.size()) {
        // Most lines hold no quote: jump to the line end and look back,
        // for a quote first.
        const char* start = buffer_.data() + scan;
        const void* feed = std::memchr(start, lineEnd_, buffer_.size() - scan);
        const std::size_t stop =
            feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.data())
                 : buffer_.size();
        if (std::memchr(start, '"', stop - scan) != nullptr) {
          anyQuote = true;
          for (std::size_t k = scan; k < stop; ++k) {
            if (buffer_[k] == '"') quoted = !quoted;
          }
        }
        scan = stop;
        if (stop == buffer_.size()) break;
        if (!quoted) {
          end = stop;
          break;
        }
        ++scan;  // a line end inside quotes belongs to the field
      }
      if (end != std::string::npos) break;
      const std::size_t offset = scan - pos_;
      // Past the bound the record is refused before it takes more memory.
      if (offset > limits_.recordBytes) break;
      if (!fill()) break;
      scan = pos_ + offset;  // fill() moved the unread bytes to the front
    }
    if (!error_.empty()) return false;
    const std::size_t length = (end == std::string::npos ? scan : end) - pos_;
    if (length > limits_.recordBytes) {
      error_ =
          lineText(line_) + "起的记录长于上限 " + std::to_string(limits_.recordBytes) + " 字节";
      return false;
    }
    if (end == std::string::npos) {
      if (pos_ >= buffer_.size()) return false;  // the end of the file
      if (quoted) {
        error_ = lineText(line_) + "起的引号没有结束";
        return false;
      }
      end = buffer_.size();
    }
    // Undecided between UTF-8 and GBK: a record with other than ASCII
    // waits for the bytes that decide.
    if (encoding_ == FileEncoding::Undecided &&
        !isAscii(std::string_view(buffer_.data() + pos_, end - pos_))) {
      end = awaitVerdict(end);
      if (!error_.empty()) return false;
    }
    std::string_view raw(buffer_.data() + pos_, end - pos_);
    const std::uint64_t firstLine = line_;
    // Without a quote the record holds no line end of its own.
    line_ +=
        (anyQuote ? static_cast<std::uint64_t>(std::count(raw.begin(), raw.end(), lineEnd_)) : 0) +
        1;
    pos_ = std::min(end + 1, buffer_.size());
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    if (raw.empty()) continue;  // a blank line
    if (!decode(raw, firstLine, decoded_)) return false;
    record.line = firstLine;
    return splitFields(encoding_ == FileEncoding::Gbk ? std::string_view(decoded_) : raw, record);
  }
}

}  // namespace orvandel::cli
