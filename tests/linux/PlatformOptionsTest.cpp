#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <stdexcept>
#include <system_error>

#include "platform/embedded/ThreadDelayedTasks.h"
#include "platform/linux/BusAddress.h"
#include "platform/linux/PlatformOptions.h"
#include "tests/linux/Processes.h"

namespace fyn::productionrules::testing {
namespace {

TEST(BusAddress, IsRead) {
  const std::pair<const char*, const char*> rows[] = {
      {"mqtt://broker", "mqtt://broker:1883"},
      {"mqtts://broker", "mqtts://broker:8883"},
      {"mqtt://127.0.0.1:1884/", "mqtt://127.0.0.1:1884"},
      {"mqtts://broker.example:9/room-12", "mqtts://broker.example:9/room-12"},
      {"mqtt://[::1]:1885/house/room-12/", "mqtt://[::1]:1885/house/room-12"},
      {"mqtt://[::1]", "mqtt://[::1]:1883"},
  };
  for (const auto& [url, text] : rows) {
    EXPECT_EQ(parseBusAddress(url).text(), text);
  }
}

std::string faultOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::invalid_argument& fault) {
    return fault.what();
  }
  return "no fault";
}

TEST(BusAddress, IsRefusedInOneLine) {
  std::vector<std::string> urls{"", "broker", "http://broker", "mqtt:broker"};
  for (const char* const rest :
       {"", ":1883", "broker:", "broker:0", "broker:65536", "broker:18x", "[::1", "[::1]1883", "[[::1]:1883",
        "bro]ker", "bro ker", "broker/a+b", "broker/#", "broker//room"}) {
    urls.push_back(std::string("mqtt://") + rest);
  }
  for (const std::string& url : urls) {
    const std::string fault = faultOf([&] { parseBusAddress(url); });
    EXPECT_EQ(fault.rfind("bus address", 0), 0U) << url << ": " << fault;
    EXPECT_EQ(fault.find('\n'), std::string::npos);
  }
}

TEST(BusAddress, APasswordInItIsNotRepeated) {
  const std::string fault = faultOf([] { parseBusAddress("mqtt://camera:secret@broker"); });
  EXPECT_NE(fault.find("PRB_MQTT_PASSWORD_FILE"), std::string::npos);
  EXPECT_EQ(fault.find("secret"), std::string::npos);
}

struct BadOption {
  std::string PlatformOptions::*field;
  const char* value;
  const char* fault;
};

TEST(PlatformOptions, AreRefusedByName) {
  EXPECT_EQ(faultOf([] { PlatformOptions().validate(); }), "no fault");
  const BadOption rows[] = {
      {&PlatformOptions::bus, "amqp://x", "bus address"},
      {&PlatformOptions::provider, "dbus", "camera provider \"dbus\""},
      {&PlatformOptions::provider, "dbus:wrong", "camera provider \"dbus:wrong\""},
      {&PlatformOptions::log, "syslog", "log \"syslog\": expected auto, stderr, journal or android"},
      {&PlatformOptions::metrics, PR_HAVE_METRICS ? "127.0.0.1:http" : "",
       PR_HAVE_METRICS ? "metrics address" : ""},
      {&PlatformOptions::mqttPasswordFile, "/does/not/exist", "password file \"/does/not/exist\""},
      {&PlatformOptions::mqttPasswordFile, "/tmp", "password file \"/tmp\" cannot be read"},
      {&PlatformOptions::mqttPasswordFile, "/dev/null", "password file \"/dev/null\" has no password"},
      {&PlatformOptions::mqttCaFile, "/does/not/exist", "certificate authority file"},
      {&PlatformOptions::mqttKeyFile, "/dev/null", "a client certificate needs both"},
  };
  for (const BadOption& row : rows) {
    PlatformOptions options;
    options.*row.field = row.value;
    EXPECT_EQ(faultOf([&] { options.validate(); }).rfind(row.fault, 0), 0U) << row.value;
  }
}

struct LeftOut {
  std::string PlatformOptions::*field;
  const char* value;
  bool present;
  const char* name;
};

TEST(PlatformOptions, NameWhatThisBuildLacks) {
  const LeftOut rows[] = {
      {&PlatformOptions::bus, "mqtt://x", PR_HAVE_MQTT != 0, "MQTT bus"},
      {&PlatformOptions::bus, "mqtts://x", PR_HAVE_MQTT != 0, "MQTT bus"},
      {&PlatformOptions::provider, "dbus:system", PR_HAVE_DBUS != 0, "D-Bus camera provider"},
      {&PlatformOptions::properties, "/x", PR_HAVE_SQLITE != 0, "property file"},
      {&PlatformOptions::log, "journal", PR_HAVE_JOURNAL != 0, "journal"},
      {&PlatformOptions::metrics, "9464", PR_HAVE_METRICS != 0, "Prometheus metrics"},
      {&PlatformOptions::log, "android", PR_HAVE_ANDROID_LOG != 0, "Android log"},
  };
  for (const LeftOut& row : rows) {
    PlatformOptions options;
    options.*row.field = row.value;
    EXPECT_EQ(faultOf([&] { options.validate(); }),
              row.present ? "no fault" : std::string("this build has no ") + row.name);
  }
}

TEST(PlatformOptions, ThePasswordIsTheFirstLineOfItsFile) {
  const ScratchFolder folder;
  PlatformOptions options;
  options.mqttPassword = "given";
  EXPECT_EQ(options.password(), "given");
  for (const char* const text : {"secret", "secret\n", "secret\r\nnote\r\n"}) {
    options.mqttPasswordFile = folder.write("password", text);
    EXPECT_EQ(options.password(), "secret") << text;
  }
}

TEST(PlatformOptions, ComeFromTheEnvironment) {
  for (const PlatformOptions::Row& row : PlatformOptions::rows()) {
    setenv(row.environment, row.environment, 1);
  }
  const PlatformOptions options = PlatformOptions::fromEnvironment();
  for (const PlatformOptions::Row& row : PlatformOptions::rows()) {
    EXPECT_EQ(options.*row.field, row.environment);
    setenv(row.environment, "", 1);
  }
  EXPECT_EQ(PlatformOptions::fromEnvironment().bus, PlatformOptions().bus);
}

TEST(ThreadDelayedTasks, RunATaskAfterItsDelayEvenWhenTheirMakerHasGone) {
  const auto start = std::chrono::steady_clock::now();
  auto ran = std::make_shared<std::atomic<bool>>(false);
  ThreadDelayedTasks().runAfter(std::chrono::milliseconds(30), [ran] { *ran = true; });
  EXPECT_TRUE(eventually([&] { return ran->load(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

}  // namespace
}  // namespace fyn::productionrules::testing
