/*
 * Gives localization tests a host with simulated time, temporary folders and a chosen device
 * locale. Tests write their language files first and then start the manager, which reads them;
 * warnings logged meanwhile are collected for comparison.
 */
#pragma once
// A host whose assets folder holds the language files a test writes, and the warnings it logged.
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "tests/support/TestSupport.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace rondix::test {

struct LocalizationHost {
  // The host's unique_ptr owns the clock; this pointer only keeps it reachable for Frames. It must
  // be declared before the host, because members are initialized in declaration order.
  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  TempDir dir;
  std::vector<std::string> warnings;
  int listener = host::log::AddListener([this](host::log::Level level, std::string_view line) {
    if (level == host::log::Level::Warn) warnings.emplace_back(line);
  });

  explicit LocalizationHost(std::string locale = "fr-FR") {
    host::io::SetFolders({dir / "data", dir / "cache", dir / "assets"});
    host::device::DeviceInfo info;
    info.locale = std::move(locale);
    host::device::DeviceInfo::Install(info);
  }
  // The listener captures this object, so it has to go before the members it writes to are
  // destroyed.
  ~LocalizationHost() { host::log::RemoveListener(listener); }

  // A language file of (key, value) items, in order.
  void Language(const std::string& code, std::initializer_list<std::pair<const char*, const char*>> items) {
    std::string json = "{\"items\":[";
    // The last character tells whether a comma is due: '[' before the first item, '}' after it.
    // Texts are inserted unescaped, so a caller's backslash sequence reaches the file as a JSON
    // escape.
    for (auto& [key, value] : items)
      json += fmt::format("{}{{\"key\":\"{}\",\"value\":\"{}\"}}", json.back() == '[' ? "" : ",", key, value);
    Raw(code, json + "]}");
  }
  void Raw(const std::string& name, const std::string& json) {
    host::io::WriteFileAtomic(dir / "assets" / "i18n" / (name + ".json"), json);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock->Advance(1.0 / 60);
      host.RunFrame();
    }
  }
};

}  // namespace rondix::test
