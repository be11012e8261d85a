#if PR_HAVE_MQTT && PR_HAVE_DBUS
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>

#include "platform/linux/mqtt/MqttPubSubClient.h"
#include "tests/linux/Servers.h"
#include "tests/linux/Subscription.h"
#include "tests/testing/Folders.h"
#include "tests/testing/NotingListener.h"

namespace fyn::productionrules::testing {
namespace {

// What a sanitizer sets aside is not the service's memory.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kIsSanitized = true;
#elif defined(__has_feature)
constexpr bool kIsSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kIsSanitized = false;
#endif

const std::string kProgram = programFolder() + "/productionrulesd";

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++found;
  }
  return found;
}

/** A room: bus, provider, the host process, and a client that feeds vision results and watches the pictures.
 */
class Room {
 public:
  Room() {
    mOptions.address = parseBusAddress(mBroker.url("room-12"));
    mOptions.firstRetry = std::chrono::milliseconds(10);
    mProvider = std::make_unique<PrintingProvider>(mBus);
    mClient = std::make_unique<MqttPubSubClient>(mOptions);
    mClient->subscribe("/PRBOut", mPictures);
    mClient->subscribe("/PRBStatus", mStatus);
    waitForClient();
    mHost = std::make_unique<Process>(
        std::vector<std::string>{kProgram, "--bus", mBroker.url("room-12"), "--provider",
                                 "dbus:" + mBus.address(), "--properties", mFolder.file("p.db")},
        std::map<std::string, std::string>{
            {"NOTIFY_SOCKET", mNotify.path()},
            {"FYN_CONF_NAME", mFolder.write("fyn.conf", "")},
            {"PRB_METRICS", PR_HAVE_METRICS ? std::to_string(mMetricsPort) : ""},
            {"PRB_LOG", "stderr"}});
  }

  void waitForClient() { ASSERT_TRUE(isSubscribed(*mClient)); }

  /** One person is seen by an engine that knows nobody: the service must show the room. */
  void personSeen() {
    mClient->publish("/ctl", "reset-layouts");
    mClient->publish("/ICDOut",
                     R"({"frameNumber":)" + std::to_string(++mFrame) +
                         R"(,"heads":[{"fynId":1,"associatedHeads":[{"id":1,"camId":0,"fynCamId":0,)"
                         R"("bbox":{"left":600,"top":200,"right":680,"bottom":300}}]}]})");
  }

  /** Expects exactly one picture, on the bus and, if it is to get it, at the provider. */
  void expectPicture(bool atProvider = true) {
    const std::size_t before = mPictures.received().size();
    personSeen();
    ASSERT_TRUE(eventually([&] { return mPictures.received().size() > before; })) << log();
    ASSERT_EQ(mPictures.received().size(), before + 1);
    if (atProvider) {
      EXPECT_TRUE(providerHasLastPicture(std::chrono::seconds(20))) << log();
    }
  }

  bool providerHasLastPicture(std::chrono::milliseconds limit) {
    const std::vector<std::string> pictures = mPictures.received();
    if (pictures.empty()) {
      return false;
    }
    const std::string scene = pictures.back().substr(std::strlen("/PRBOut "));
    return eventually(
        [&] {
          const std::vector<std::string> scenes = mProvider->scenes();
          return !scenes.empty() && scenes.back() == scene;
        },
        limit);
  }

  /** The new broker, which has kept nothing, is told the last picture. */
  void restartBroker() {
    const std::vector<std::string> before = mPictures.received();
    mBroker.kill();
    ASSERT_TRUE(eventually([&] { return logged("lost the connection") == mBrokerLives; }));
    mBroker.start();
    ASSERT_TRUE(eventually([&] { return logged("connected again") == mBrokerLives; }));
    ++mBrokerLives;
    waitForClient();
    // The service may have connected, but not subscribed yet: ask until it answers.
    ASSERT_TRUE(eventually([&] {
      mClient->publish("/debug/log/fyncamid", "");
      return logged("topic: /debug/log/fyncamid") > mAnswers;
    }));
    // More questions may be on their way; none may be left to answer for the next restart.
    mClient->publish("/debug/log/fyncamconfig", "");
    ASSERT_TRUE(eventually([&] { return logged("topic: /debug/log/fyncamconfig") == mBrokerLives - 1; }));
    mAnswers = logged("topic: /debug/log/fyncamid");
    ASSERT_TRUE(eventually([&] { return mPictures.received().size() > before.size(); })) << log();
    EXPECT_EQ(mPictures.received().back(), before.back());
  }

  void restartProvider() {
    mProvider.reset();
    mProvider = std::make_unique<PrintingProvider>(mBus);
    waitForProvider();
  }

  /** Everything that `loss` takes away is gone for longer than the service looks for it. */
  void expectCurrentPictureAfter(const std::function<void()>& loss, const std::function<void()>& returning) {
    const std::size_t attempts = logged("Could not get interface to camera service");
    loss();
    ASSERT_TRUE(eventually([&] { return logged("Could not get interface to camera service") > attempts; }))
        << log();
    expectPicture(false);
    returning();
    mProvider = std::make_unique<PrintingProvider>(mBus);
    EXPECT_TRUE(providerHasLastPicture(std::chrono::seconds(20))) << log();
  }

  /** What the service, or the broker for it, said last of its state. */
  std::string status() const {
    const std::vector<std::string> said = mStatus.received();
    return said.empty() ? "" : said.back().substr(std::strlen("/PRBStatus "));
  }

  /** 30 results of 2 MB each, one of 6 MB, and a command after each, which all are handled. */
  void floodWithLargeResults() {
    NotingListener echo;
    MqttPubSubClient witness(mOptions);
    witness.subscribe("/debug/log", echo);
    ASSERT_TRUE(isSubscribed(witness));
    // Nothing is handled until all of it waits at the broker.
    mHost->signal(SIGSTOP);
    for (std::size_t round = 1; round <= kFloodRounds; ++round) {
      const std::size_t bytes = round == kFloodRounds ? 6000000 : 2000000;
      mClient->publish("/ICDOut", "{\"heads\":[],\"padding\":\"" + std::string(bytes, 'x') + "\"}");
      mClient->publish("/debug/log/fyncamid", "");
      ASSERT_TRUE(eventually([&] { return echo.received().size() == round; }));
    }
    mHost->signal(SIGCONT);
    EXPECT_TRUE(eventually([&] { return logged("topic: /debug/log/fyncamid") == kFloodRounds; })) << log();
  }

  int peakMemoryKiB() const {
    std::ifstream file("/proc/" + std::to_string(mHost->id()) + "/status");
    constexpr std::string_view kKey = "VmHWM:";
    for (std::string line; std::getline(file, line);) {
      if (line.rfind(kKey, 0) == 0) {
        return std::stoi(line.substr(kKey.size()));
      }
    }
    return -1;
  }

  /** What the service says of itself to Prometheus: values by their names with labels. */
  std::map<std::string, double> metrics() const {
    std::istringstream answer(httpAnswer(mMetricsPort, "/metrics"));
    std::map<std::string, double> values;
    for (std::string line; std::getline(answer, line);) {
      const std::size_t blank = line.rfind(' ');
      if (line.rfind("productionrules_", 0) == 0 && blank != std::string::npos) {
        values[line.substr(std::strlen("productionrules_"), blank - std::strlen("productionrules_"))] =
            std::strtod(line.c_str() + blank, nullptr);
      }
    }
    return values;
  }

  int results() const { return mFrame; }
  void loseProvider() { mProvider.reset(); }
  MessageBus& bus() { return mBus; }

  /** Shows pictures until the provider gets them again; nothing else tells that the service has found it. */
  void waitForProvider() {
    ASSERT_TRUE(eventually([&] {
      expectPicture(false);
      return providerHasLastPicture(std::chrono::milliseconds(200));
    })) << log();
  }

  PrintingProvider& provider() { return *mProvider; }
  Process& host() { return *mHost; }
  NotifySocket& notify() { return mNotify; }
  std::string log() const { return mHost->errorText(); }
  std::size_t logged(const std::string& text) const { return count(log(), text); }

 private:
  static constexpr std::size_t kFloodRounds = 31;

  ScratchFolder mFolder;
  NotifySocket mNotify;
  /** Of this process alone, and none that the system gives to others. */
  const int mMetricsPort = 20000 + getpid() % 10000;
  Broker mBroker;
  MessageBus mBus;
  MqttOptions mOptions;
  NotingListener mPictures;
  NotingListener mStatus;
  std::unique_ptr<PrintingProvider> mProvider;
  std::unique_ptr<MqttPubSubClient> mClient;
  std::unique_ptr<Process> mHost;
  int mFrame = 0;
  std::size_t mBrokerLives = 1;
  std::size_t mAnswers = 0;
};

TEST(HostProcess, EveryPictureArrivesAfterBrokerAndProviderHaveBeenAway) {
  Room room;
  EXPECT_EQ(room.notify().next(), "READY=1\nSTATUS=running") << room.log();
  for (int round = 0; round < 2; ++round) {
    room.expectPicture();
    room.expectPicture();
    room.restartBroker();
    room.expectPicture();
    room.restartProvider();
    room.expectPicture();
  }
  EXPECT_EQ(room.logged("QuilProvider service died"), 2U);
  EXPECT_EQ(room.logged("lost the connection"), 2U);
#if PR_HAVE_METRICS
  // A picture is out before its cycle has ended.
  EXPECT_TRUE(eventually([&] { return room.metrics()["cycle_seconds_count"] == room.results(); }));
  std::map<std::string, double> metrics = room.metrics();
  EXPECT_GE(metrics["provider_connections_total"], 3);
  for (const auto& [name, value] : {std::pair("mode{mode=\"Off\"}", 1),
                                    {"vision_results_total", room.results()},
                                    {"cycle_seconds_bucket{le=\"+Inf\"}", room.results()},
                                    {"pictures_total{shows=\"HEAD\"}", room.results()},
                                    {"waiting_messages", 0},
                                    {"dropped_messages_total", 0},
                                    {"bus_connected", 1},
                                    {"bus_connections_total", 3},
                                    {"provider_connected", 1}}) {
    EXPECT_EQ(metrics.count(name), 1U) << name;
    EXPECT_EQ(metrics[name], value) << name;
  }
#endif

  const std::size_t failures = room.logged("setSceneJson failed and returned error");
  room.provider().signal(SIGSTOP);
  room.expectPicture(false);
  EXPECT_TRUE(eventually([&] { return room.logged("setSceneJson failed and returned error") > failures; }));
  room.provider().signal(SIGCONT);
  room.waitForProvider();
  room.expectPicture();

  room.host().signal(SIGTERM);
  EXPECT_EQ(room.host().wait(), 0) << room.log();
  EXPECT_EQ(room.notify().next("STOPPING"), "STOPPING=1");
  EXPECT_TRUE(eventually([&] { return room.status() == R"({"state":"down"})"; })) << room.status();
  EXPECT_EQ(room.host().outputLines().front(), "productionRulesServiceMain");
}

TEST(HostProcess, AProviderThatComesBackLateIsShownTheCurrentPicture) {
  Room room;
  EXPECT_EQ(room.notify().next(), "READY=1\nSTATUS=running") << room.log();
  room.expectPicture();
  EXPECT_TRUE(eventually([&] { return room.status().find(R"("provider":true,)") != std::string::npos; }));
  room.expectCurrentPictureAfter([&] { room.loseProvider(); }, [] {});
  room.expectCurrentPictureAfter([&] { room.bus().kill(); },
                                 [&] {
                                   room.loseProvider();
                                   room.bus().start();
                                 });
  room.expectPicture();
  EXPECT_EQ(room.notify().next("WATCHDOG"), "WATCHDOG=1");
  room.host().signal(SIGKILL);
  EXPECT_TRUE(eventually([&] { return room.status() == R"({"state":"lost"})"; })) << room.status();
}

TEST(HostProcess, AFloodOfLargeResultsCostsNeitherCommandsNorMemory) {
  Room room;
  EXPECT_EQ(room.notify().next(), "READY=1\nSTATUS=running") << room.log();
  room.floodWithLargeResults();
  EXPECT_EQ(room.logged("bytes on /ICDOut is dropped"), 1U);
  EXPECT_TRUE(eventually([&] { return room.logged("all messages are handled again") == 1; })) << room.log();
  room.expectPicture();
  if (!kIsSanitized) {
    EXPECT_LT(room.peakMemoryKiB(), 160 * 1024);
  }
}

TEST(HostProcess, ChecksWhatItWouldUse) {
  Broker broker;
  MessageBus bus;
  const PrintingProvider provider(bus);
  ScratchFolder folder;
  const std::string configuration = folder.write("fyn.conf", "persist.feature.steadyframing=1\n");
  const std::string nobody = "mqtt://127.0.0.1:" + std::to_string(freePort());
  // What each of the lines has in it; the status is that of the worst.
  struct Checked {
    std::string configuration, properties, bus, provider;
    std::vector<std::string> lines;
    int status;
  };
  const Checked rows[] = {
      {configuration, "memory", broker.url(), bus.address(), {": ok", ": ok", ": ok", ": ok"}, 0},
      {configuration, "memory", nobody, bus.address(), {": ok", ": ok", "Connection refused", ": ok"}, 1},
      {folder.write("bad.conf", "\nwords\n"),
       folder.file(""),
       broker.url(),
       "unix:path=" + folder.file("none"),
       {"FAULT: line 2:", "cannot be opened", ": ok", "cannot be reached"},
       1},
  };
  for (const Checked& row : rows) {
    Process check({kProgram, "--check", "--config", row.configuration, "--properties", row.properties,
                   "--bus", row.bus, "--provider", "dbus:" + row.provider});
    EXPECT_EQ(check.wait(), row.status);
    const std::vector<std::string> lines = check.outputLines();
    ASSERT_EQ(lines.size(), row.lines.size()) << check.errorText();
    for (std::size_t index = 0; index < lines.size(); ++index) {
      EXPECT_NE(lines[index].find(row.lines[index]), std::string::npos) << lines[index];
    }
  }
}

TEST(HostProcess, AWrongOptionIsOneLineAndStatusTwo) {
  const std::pair<std::vector<std::string>, const char*> rows[] = {
      {{kProgram, "--bus", "mqtt://me:secret@broker"}, "must not hold a user or password"},
      {{kProgram, "--bus", "mqtt://x", "--library", "/dev/null", "--config", "/dev/null"},
       "the service library cannot be loaded"},
      {{kProgram, "--unknown"}, "--unknown"},
  };
  for (const auto& [command, fault] : rows) {
    Process host(command);
    EXPECT_EQ(host.wait(), 2) << fault;
    EXPECT_EQ(count(host.errorText(), "\n"), 1U) << host.errorText();
    EXPECT_NE(host.errorText().find(fault), std::string::npos) << host.errorText();
    EXPECT_EQ(host.errorText().find("secret"), std::string::npos);
  }
}

TEST(HostProcess, TakesTheRecommendedConfigurationWhereThereIsNone) {
  if (std::filesystem::exists("/etc/fyn.conf")) {
    GTEST_SKIP() << "skipped: this machine has a configuration";
  }
  Process host({kProgram, "--library", "/dev/null"});
  EXPECT_EQ(host.wait(), 2);
  const std::string file = programFolder() + "/../share/productionrules/recommended.conf";
  EXPECT_NE(host.errorText().find(std::filesystem::canonical(file).string()), std::string::npos)
      << host.errorText();
  EXPECT_NE(host.errorText().find("the bus is inside this process"), std::string::npos) << host.errorText();
}

TEST(HostProcess, RunsWithoutBrokerProviderAndConfigurationAndEndsOnInterrupt) {
  ScratchFolder folder;
  ASSERT_EQ(mkfifo(folder.file("pipe.conf").c_str(), 0600), 0);
  folder.write("wrong.conf", "# settings\nnonsense=1\n");
  for (const auto& [configuration, fault] :
       {std::pair("none.conf", "none.conf; the defaults hold\n"),
        {"wrong.conf", "wrong.conf:2: unknown key nonsense\n"},
        {"pipe.conf", "pipe.conf is not read: it is not a regular file\n"}}) {
    Process host({kProgram, "--bus", "mqtt://127.0.0.1:" + std::to_string(freePort()), "--properties",
                  "memory", "--log", "stderr", "--config", folder.file(configuration)});
    EXPECT_TRUE(eventually([&] { return count(host.errorText(), "cannot connect to") == 1; }));
    EXPECT_TRUE(eventually([&, text = fault] { return count(host.errorText(), text) == 1; }));
    host.signal(SIGINT);
    EXPECT_EQ(host.wait(), 0) << host.errorText();
  }
}

}  // namespace
}  // namespace fyn::productionrules::testing
#endif
