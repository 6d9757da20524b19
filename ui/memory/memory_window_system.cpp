// SPDX-License-Identifier: MIT
#include "ui/memory/memory_window_system.h"

#include <algorithm>

namespace orvandel {

std::ostream& operator<<(std::ostream& out, const RecordedMessage& message) {
  out << "{\"" << message.text << "\", \"" << message.title << "\", ";
  if (message.owner) {
    out << windowKeyName(*message.owner);
  } else {
    out << "no owner";
  }
  return out << "}";
}

MemoryWindowSystem::MemoryWindowSystem(WindowLookup lookup) : lookup_(std::move(lookup)) {}

MemoryWindowSystem::Instance* MemoryWindowSystem::find(WindowKey key) {
  for (auto& instance : open_) {
    if (instance->key == key) return instance.get();
  }
  return nullptr;
}

const MemoryWindowSystem::Instance* MemoryWindowSystem::find(WindowKey key) const {
  return const_cast<MemoryWindowSystem*>(this)->find(key);
}

void MemoryWindowSystem::create(WindowKey key, bool modal) {
  auto instance = std::make_unique<Instance>();
  instance->key = key;
  instance->definition = &lookup_(key);
  for (const ControlDefinition& control : instance->definition->controls) {
    if (control.kind == ControlKind::EditBox) {
      instance->texts.emplace(std::string(control.name), std::string(control.text));
    }
  }
  if (modal) {
    for (auto& other : open_) {
      if (other->enabled) instance->disabledByMe.push_back(other->key);
      other->enabled = false;
    }
  }
  open_.push_back(std::move(instance));
}

void MemoryWindowSystem::destroy(WindowKey key) {
  Instance* instance = find(key);
  if (instance == nullptr) return;
  // Re-enable the others before the closing window goes.
  for (WindowKey other : instance->disabledByMe) {
    if (Instance* o = find(other)) o->enabled = true;
  }
  std::erase_if(open_, [key](const auto& i) { return i->key == key; });
}

void MemoryWindowSystem::fatal(std::string_view message) { fatalErrors_.emplace_back(message); }

bool MemoryWindowSystem::openWindow(WindowKey key) {
  if (find(key) != nullptr) return true;
  create(key, false);
  return true;
}

bool MemoryWindowSystem::openModal(WindowKey key) {
  if (find(key) != nullptr) return true;
  create(key, true);
  if (modalSession_) modalSession_(*this, key);
  destroy(key);
  return true;
}

void MemoryWindowSystem::runEventLoop() {
  if (eventLoopSession_) eventLoopSession_(*this);
  while (!open_.empty()) destroy(open_.back()->key);
}

std::string MemoryWindowSystem::readText(WindowKey window, std::string_view control) {
  Instance* instance = find(window);
  if (instance == nullptr) {
    fatal(kWindowNotLoaded);
    return {};
  }
  const auto it = instance->texts.find(control);
  if (it == instance->texts.end()) {
    fatal("no edit box " + std::string(control));
    return {};
  }
  return it->second;
}

void MemoryWindowSystem::writeText(WindowKey window, std::string_view control,
                                   std::string_view text) {
  Instance* instance = find(window);
  if (instance == nullptr) {
    fatal(kWindowNotLoaded);
    return;
  }
  const auto it = instance->texts.find(control);
  if (it == instance->texts.end()) {
    fatal("no edit box " + std::string(control));
    return;
  }
  it->second.assign(text);
  ++instance->writes;
}

void MemoryWindowSystem::showMessage(std::string_view text, std::string_view title,
                                     WindowKey owner) {
  messages_.push_back({std::string(text), std::string(title.empty() ? kDefaultMessageTitle : title),
                       isOpen(owner) ? std::optional(owner) : std::nullopt});
}

bool MemoryWindowSystem::type(WindowKey window, std::string_view control, std::string_view text) {
  Instance* instance = find(window);
  if (instance == nullptr || !instance->enabled) return false;
  const ControlDefinition* definition = findControl(*instance->definition, control);
  if (definition == nullptr || definition->kind != ControlKind::EditBox || !definition->enabled ||
      definition->readOnly) {
    return false;
  }
  instance->texts[std::string(control)] = std::string(text);
  return true;
}

bool MemoryWindowSystem::click(WindowKey window, std::string_view button) {
  Instance* instance = find(window);
  if (instance == nullptr || !instance->enabled) return false;
  const ControlDefinition* definition = findControl(*instance->definition, button);
  if (definition == nullptr || definition->kind != ControlKind::Button || !definition->enabled ||
      definition->onClick == nullptr) {
    return false;
  }
  definition->onClick(*this);
  return true;
}

bool MemoryWindowSystem::chooseMenuCommand(WindowKey window, std::string_view command) {
  Instance* instance = find(window);
  if (instance == nullptr || !instance->enabled) return false;
  for (const MenuItemDefinition& item : instance->definition->menu) {
    if (item.level == 1 && item.text == command && item.command != nullptr) {
      item.command(*this);
      return true;
    }
  }
  return false;
}

bool MemoryWindowSystem::close(WindowKey window) {
  Instance* instance = find(window);
  if (instance == nullptr || !instance->enabled) return false;
  destroy(window);
  return true;
}

bool MemoryWindowSystem::isOpen(WindowKey window) const { return find(window) != nullptr; }

bool MemoryWindowSystem::isWindowEnabled(WindowKey window) const {
  const Instance* instance = find(window);
  return instance != nullptr && instance->enabled;
}

std::vector<WindowKey> MemoryWindowSystem::openWindows() const {
  std::vector<WindowKey> keys;
  for (const auto& instance : open_) keys.push_back(instance->key);
  return keys;
}

int MemoryWindowSystem::writeCount(WindowKey window) const {
  const Instance* instance = find(window);
  return instance == nullptr ? 0 : instance->writes;
}

}  // namespace orvandel
