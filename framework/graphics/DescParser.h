#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quor {

// A value in a descriptor: one token, or a list of values in parentheses.
class DataElement {
 public:
  DataElement() = default;
  DataElement(const DataElement&) = delete;
  DataElement& operator=(const DataElement&) = delete;
  virtual ~DataElement() = default;

  virtual bool IsList() const = 0;
  virtual std::unique_ptr<DataElement> Clone() const = 0;
};

// One token as written; a quoted token keeps its quotes, so a plain word (a command name, or the name
// of a definition) can be told from a string.
class SingleDataElementW final : public DataElement {
 public:
  explicit SingleDataElementW(std::u16string text) : value(std::move(text)) {}

  bool IsList() const override { return false; }
  std::unique_ptr<DataElement> Clone() const override;
  bool IsQuoted() const;

  std::u16string value;
};

class ListDataElement final : public DataElement {
 public:
  ListDataElement() = default;

  bool IsList() const override { return true; }
  std::unique_ptr<DataElement> Clone() const override;

  std::vector<std::unique_ptr<DataElement>> elements;
};

// The first error of a descriptor. An error inside a command names the command and its line.
struct DescriptorError {
  std::u16string message;
  // The command's text as written, without its ";"; empty when no command was running.
  std::u16string command;
  // Counted from 1 by line feeds; 0 when no command was running.
  int32_t line = 0;
};

// Runs descriptors written in the small command language fonts are described in: commands end with
// ";", "#" starts a comment line, tokens are plain words, quoted strings and characters, decimal
// integers and parenthesised lists, and "Define" names a value for later commands. Subclasses give
// the commands their meaning; this class reads the text and the typed parameters.
class DescParserW {
 public:
  DescParserW() = default;
  DescParserW(const DescParserW&) = delete;
  DescParserW& operator=(const DescParserW&) = delete;
  virtual ~DescParserW() = default;

  // Runs the commands in order and stops at the first error; what ran before it stays done.
  bool RunDescriptor(std::u16string_view descriptor);
  // The first error so far; nothing while all went well.
  const std::optional<DescriptorError>& GetError() const { return error; }

  // Upper-cases ASCII letters: command, layer, definition and tag names match in any case.
  static std::u16string UpperCase(std::u16string_view text);

 protected:
  using Params = std::span<const std::unique_ptr<DataElement>>;

  // Carries out one command; params[0] is its name (a plain word). Returns false after Fail.
  virtual bool HandleCommand(Params params) = 0;

  // Records an error of the running command (or of the descriptor as a whole); returns false.
  bool Fail(std::u16string message);

  // Defines (or redefines) a name. A value that is itself a defined name takes that definition's value.
  void Define(std::u16string_view name, const DataElement& value);
  const DataElement* FindDefinition(std::u16string_view name) const;

  // Typed parameters. A plain word that names a definition stands for the defined value; a mismatch
  // fails with "Invalid Paramater Type" (the language's own spelling).
  bool ReadInt(const DataElement& element, int32_t& out);
  // A quoted one-character token.
  bool ReadChar(const DataElement& element, char16_t& out);
  // A quoted token without its quotes.
  bool ReadString(const DataElement& element, std::u16string& out);
  // A list, or a plain word naming a defined list ("Unable to Dereference" when it names nothing).
  bool ReadList(const DataElement& element, const ListDataElement*& out);
  // A list of exactly out.size() integers, such as a rectangle or a colour.
  bool ReadInts(const DataElement& element, std::span<int32_t> out);
  bool ReadIntList(const DataElement& element, std::vector<int32_t>& out);
  bool ReadCharList(const DataElement& element, std::vector<char16_t>& out);
  bool ReadStringList(const DataElement& element, std::vector<std::u16string>& out);
  // A name as written, never looked up: a plain word or a quoted string without its quotes.
  bool ReadName(const DataElement& element, std::u16string& out);
  // Readers for ReadEach.
  auto IntReader() {
    return [this](const DataElement& item, int32_t& value) { return ReadInt(item, value); };
  }
  auto CharReader() {
    return [this](const DataElement& item, char16_t& c) { return ReadChar(item, c); };
  }
  // A list whose items are read by read(item, T&), which fails through Fail.
  template <class T, class Reader>
  bool ReadEach(const DataElement& element, std::vector<T>& out, Reader read) {
    const ListDataElement* list = nullptr;
    if (!ReadList(element, list)) return false;
    out.assign(list->elements.size(), T{});
    for (size_t i = 0; i < out.size(); ++i) {
      if (!read(*list->elements[i], out[i])) return false;
    }
    return true;
  }

 private:
  bool RunCommand(std::u16string_view text, int32_t line);
  // The element itself, or the definition a plain word names.
  const DataElement& Resolve(const DataElement& element) const;

  // By upper-case name.
  std::map<std::u16string, std::unique_ptr<DataElement>, std::less<>> definitions;
  std::optional<DescriptorError> error;
  std::u16string_view runningCommand;
  int32_t runningLine = 0;
};

}  // namespace Quor
