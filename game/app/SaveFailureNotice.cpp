/*
 * Traces and prints each failed save as soon as it is reported, and lets the player message
 * through once per run.
 */
#include "game/app/SaveFailureNotice.h"

#include <cstdio>

#include "framework/app/automation/Trace.h"

void CSaveFailureNotice::Report(const std::vector<CSaveFailure>& failures) {
  for (const CSaveFailure& failure : failures) {
    Quor::JsonValue fields = Quor::JsonValue::MakeObject();
    fields["file"] = failure.path;
    fields["reason"] = failure.reason;
    Quor::Trace::Event("save_failed", fields);
    std::fprintf(stderr, "zundo: progress not saved to %s: %s\n", failure.path.c_str(),
                 failure.reason.c_str());
  }
  if (!failures.empty()) failed = true;
}

bool CSaveFailureNotice::TakePlayerMessage() {
  // playerTold is never reset, so failures after the first message are only traced and printed.
  if (!failed || playerTold) return false;
  playerTold = true;
  return true;
}
