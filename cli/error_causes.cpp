// SPDX-License-Identifier: MIT
#include "cli/error_causes.h"

#include <cerrno>

namespace orvandel::cli {

namespace {

// causeText() uses the cause's value as the index, so the rows must keep the order of the
// FileCause enumerators, and a new cause needs its row at the same place.
constexpr FileCauseText kCauses[] = {
    {FileCause::NotFound, "文件或文件夹不存在"},
    {FileCause::NoPermission, "没有权限"},
    {FileCause::ReadOnly, "文件是只读的"},
    {FileCause::ReadOnlyFileSystem, "所在的磁盘或文件系统只能读不能写"},
    {FileCause::DiskFull, "磁盘已满"},
    {FileCause::IsDirectory, "这是一个文件夹"},
    {FileCause::NotADirectory, "路径中有一部分不是文件夹"},
    {FileCause::InUse, "另一个程序正在使用该文件"},
    {FileCause::NotRegularFile, "不是普通文件"},
    {FileCause::NameTooLong, "文件名太长"},
    {FileCause::TooManyLinks, "符号链接的层数太多"},
    {FileCause::DeviceError, "磁盘或设备读写出错"},
    {FileCause::PipeClosed, "接收输出的程序已经关闭"},
    {FileCause::Other, "未知的原因"},
};

}  // namespace

std::span<const FileCauseText> allFileCauses() { return kCauses; }

std::string_view causeText(FileCause cause) { return kCauses[static_cast<int>(cause)].text; }

// Several error numbers may share one cause. ReadOnly and NotRegularFile never come from here, as
// no number is mapped to them.
FileCause causeOfErrno(int number) {
  switch (number) {
    case ENOENT: return FileCause::NotFound;
    case EACCES:
    case EPERM: return FileCause::NoPermission;
    case EROFS: return FileCause::ReadOnlyFileSystem;
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT, hence the guard. A used-up quota and a file over the size
    // limit are both reported as a full disk.
    case EDQUOT:
#endif
    case EFBIG: return FileCause::DiskFull;
    case EISDIR: return FileCause::IsDirectory;
    case ENOTDIR: return FileCause::NotADirectory;
    case EBUSY:
    case ETXTBSY: return FileCause::InUse;
    case ENAMETOOLONG: return FileCause::NameTooLong;
    case ELOOP: return FileCause::TooManyLinks;
    case EIO: return FileCause::DeviceError;
    case EPIPE: return FileCause::PipeClosed;
    default: return FileCause::Other;
  }
}

// The number is added only where the text itself says nothing: Other with 95 gives "：未知的原因（错误代码
// 95）", while a known cause or a code of 0 gives the text alone.
std::string causeSuffix(FileCause cause, long code) {
  std::string out = "：" + std::string(causeText(cause));
  if (cause == FileCause::Other && code != 0) out += "（错误代码 " + std::to_string(code) + "）";
  return out;
}

std::string standardOutputFailure(int errorNumber) {
  std::string text = "无法写入标准输出";
  // Zero means that no error number is known, and the message then ends without a cause. EPIPE
  // gives "无法写入标准输出：接收输出的程序已经关闭".
  if (errorNumber != 0) text += causeSuffix(causeOfErrno(errorNumber), errorNumber);
  return text;
}

}  // namespace orvandel::cli
