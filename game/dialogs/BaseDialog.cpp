/*
 * Writes the base dialog's page, fades and typing flags into a trace object, and keeps fade steps
 * within 0..255.
 */
#include "game/dialogs/BaseDialog.h"

#include <algorithm>

#include "framework/app/automation/JsonValue.h"

void CBaseDialog::DumpState(Quor::JsonValue& out) const {
  out["pageIndex"] = GetPageIndex();
  out["alpha"] = static_cast<double>(alpha);
  out["arrowAlpha"] = static_cast<double>(arrowAlpha);
  out["typing"] = typing;
  out["typingStopped"] = typingStopped;
}

// From 250, a step of 10 gives 255, not 260.
float CBaseDialog::StepAlpha(float value, float step) { return std::clamp(value + step, 0.0f, kOpaque); }
