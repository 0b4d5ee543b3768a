// What the application shows of itself in the state dump.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "framework/app/QuorAppBase.h"
#include "framework/audio/MusicChannels.h"
#include "framework/audio/MusicInterface.h"
#include "framework/platform/Utf.h"
#include "framework/app/automation/JsonValue.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

// Reports the widget's type as the runtime gives it through typeid, demangled when possible and
// cut to the part after the last scope, so "Quor::ButtonWidget" becomes "ButtonWidget".
std::string ClassName(const WidgetContainer& widget) {
  const char* mangled = typeid(widget).name();
  int status = 0;
  // __cxa_demangle allocates the result with malloc when given no buffer, so the pointer is
  // released with std::free; a status other than 0 or a null result falls back to the mangled
  // name.
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                              &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // "Quor::Widget" reads better as "Widget".
  const size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

// Builds one JSON object per widget and recurses into its children, so the dump nests exactly as
// the widget tree does, children in the order of the children list.
JsonValue DumpWidget(const Widget& widget) {
  JsonValue entry = JsonValue::MakeObject();
  entry["class"] = JsonValue(ClassName(widget));
  entry["x"] = JsonValue(widget.x);
  entry["y"] = JsonValue(widget.y);
  entry["width"] = JsonValue(widget.width);
  entry["height"] = JsonValue(widget.height);
  entry["zOrder"] = JsonValue(widget.zOrder);
  entry["shown"] = JsonValue(widget.shown);
  entry["disabled"] = JsonValue(widget.disabled);
  entry["hasFocus"] = JsonValue(widget.hasFocus);
  entry["isHovered"] = JsonValue(widget.isHovered);
  entry["isPressed"] = JsonValue(widget.isPressed);
  // The facts are optional: a widget without an id, text or value gets no such key at all, rather
  // than a null entry.
  const WidgetFacts facts = widget.GetFacts();
  if (facts.id) entry["id"] = JsonValue(*facts.id);
  if (facts.text) entry["text"] = JsonValue(ToUtf8(*facts.text));
  if (facts.value) entry["value"] = JsonValue(*facts.value);
  JsonValue children = JsonValue::MakeArray();
  for (const Widget* child : widget.children) children.Push(DumpWidget(*child));
  entry["children"] = std::move(children);
  return entry;
}

JsonValue DumpMusic(const MusicInterface& player, const MusicChannels& channels) {
  JsonValue music = JsonValue::MakeObject();
  JsonValue channelList = JsonValue::MakeArray();
  // One entry per channel, from 0 up to kCount - 1, whether or not anything plays on it.
  for (int channel = 0; channel < MusicChannels::kCount; ++channel) {
    JsonValue entry = JsonValue::MakeObject();
    entry["current"] = JsonValue(channels.CurrentId(channel));
    entry["path"] = JsonValue(channels.CurrentPath(channel));
    channelList.Push(std::move(entry));
  }
  music["channels"] = std::move(channelList);
  JsonValue songs = JsonValue::MakeArray();
  // Songs appear in the order the player reports them.
  for (const SongState& song : player.GetSongStates()) {
    JsonValue entry = JsonValue::MakeObject();
    entry["id"] = JsonValue(song.id);
    entry["file"] = JsonValue(song.fileName);
    entry["volume"] = JsonValue(song.volume);
    entry["volumeCap"] = JsonValue(song.volumeCap);
    entry["fadeState"] = JsonValue(song.fadeState);
    entry["fadeSpeed"] = JsonValue(song.fadeSpeed);
    entry["stopWhenFaded"] = JsonValue(song.stopWhenFaded);
    entry["paused"] = JsonValue(song.paused);
    entry["playing"] = JsonValue(song.playing);
    songs.Push(std::move(entry));
  }
  music["songs"] = std::move(songs);
  return music;
}

}  // namespace

// Adds to the root it is given: "app" is filled in place, so keys added elsewhere survive, while
// "widgets" is replaced as a whole.
void QuorAppBase::DumpState(JsonValue& root) {
  JsonValue& app = root["app"];
  app["title"] = JsonValue(ToUtf8(windowTitle));
  JsonValue dialogs = JsonValue::MakeArray();
  // Only the id of each open dialog is listed, in the order of dialogList.
  for (const Dialog* dialog : dialogList) dialogs.Push(JsonValue(dialog->dialogId));
  app["dialogs"] = std::move(dialogs);
  app["cursorKind"] = JsonValue(cursorKind);
  app["windowed"] = JsonValue(windowed);
  app["musicLevel"] = JsonValue(musicLevel);
  app["soundLevel"] = JsonValue(soundLevel);
  app["muteCount"] = JsonValue(muteCount);
  app["autoMuteCount"] = JsonValue(autoMuteCount);
  app["active"] = JsonValue(active);
  app["minimised"] = JsonValue(minimised);
  app["hasFocus"] = JsonValue(hasFocus);
  app["tickCount"] = JsonValue(tickCount);
  app["drawCount"] = JsonValue(drawCount);
  app["sleepCount"] = JsonValue(sleepCount);
  // The key is "loadingDone" but the value is loadingHandled.
  app["loadingDone"] = JsonValue(loadingHandled);
  app["lastRunClean"] = JsonValue(lastRunClean);
  app["instanceNotifications"] = JsonValue(instanceNotifications);
  // The music section is left out unless both the player and the channels exist.
  if (musicPlayer && musicChannels) app["music"] = DumpMusic(*musicPlayer, *musicChannels);

  JsonValue widgets = JsonValue::MakeArray();
  // Only the manager's top-level children start the walk; DumpWidget brings in everything below
  // them.
  for (const Widget* child : widgetManager->children) widgets.Push(DumpWidget(*child));
  root["widgets"] = std::move(widgets);
}

}  // namespace Quor
