#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/app/automation/Trace.h"
#include "framework/platform/FileInstanceLock.h"
#include "tests/framework/app/AppTestSupport.h"
#include "tests/framework/platform/TempDir.h"

namespace Quor::Testing {

namespace {

size_t CountLines(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Fills the owner's queue as far as the system lets a sender, as a program flooding the socket would.
void Flood(Platform::FileInstanceLock& sender) {
  for (int i = 0; i < 1000 && sender.NotifyOwner({0, i}); ++i) {
  }
}

}  // namespace

TEST(InstanceNotifyTest, AFloodOfWakeUpsIsTracedOncePerBurst) {
  const Platform::Testing::TempDir dir;
  std::string errorText;
  ASSERT_TRUE(Trace::Open(dir.File("trace.jsonl"), errorText)) << errorText;
  TestApp app;
  app.GetPlatform().instanceLock = std::make_unique<Platform::FileInstanceLock>("Zundo", dir.Path());
  app.Initialize();
  app.BeginRun();
  Platform::FileInstanceLock second("Zundo", dir.Path());
  ASSERT_FALSE(second.IsOwner());
  for (int tick = 0; tick < 50; ++tick) {
    Flood(second);
    app.RunTicks(1);
  }
  // A second of quiet ends the burst; the next wake-up starts another.
  app.RunTicks(150);
  ASSERT_TRUE(second.NotifyOwner({0, 0}));
  app.RunTicks(2);
  Trace::Close();

  const std::string trace = Platform::Testing::ReadTextFile(dir.File("trace.jsonl"));
  EXPECT_EQ(CountLines(trace, "\"event\":\"instance_notify\""), 2u) << trace.substr(0, 2000);
  JsonValue state;
  app.DumpState(state);
  const JsonValue* woken = state["app"].Find("instanceNotifications");
  ASSERT_NE(woken, nullptr);
  EXPECT_GT(woken->AsNumber(), 1.0);
  app.EndRun();
}

}  // namespace Quor::Testing
