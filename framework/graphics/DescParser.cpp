/*
 * Reads descriptor text command by command. RunDescriptor splits it into commands with their line
 * numbers. RunCommand tokenizes each command into a list and hands it to the subclass's
 * HandleCommand. The typed readers then turn tokens into values, looking plain words up in the
 * definitions map. Every failure goes through Fail, which keeps only the first error together with
 * the command and line held in runningCommand and runningLine. Once an error is set, RunDescriptor
 * refuses any further text.
 */
#include "framework/graphics/DescParser.h"

#include <limits>

#include "framework/graphics/detail/DescTokenizer.h"

namespace Quor {

namespace {

constexpr std::u16string_view kInvalidType = u"Invalid Paramater Type";

// The cast relies on every element that is not a list being a SingleDataElementW.
bool IsPlainWord(const DataElement& element) {
  return !element.IsList() && !static_cast<const SingleDataElementW&>(element).IsQuoted();
}

// Decimal digits with an optional sign, within 32 bits.
bool ParseDecimal(std::u16string_view text, int32_t& out) {
  // The sign is noted before it is stripped, so a lone "-" or "+" then fails as empty.
  const bool negative = !text.empty() && text.front() == u'-';
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) text.remove_prefix(1);
  if (text.empty()) return false;
  int64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
    // The bound is one past the int32 maximum. This lets "-2147483648" survive the loop and become
    // the minimum, while "2147483648" is turned away by the check after negation. Checking inside
    // the loop also keeps long digit runs from overflowing int64.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  value = negative ? -value : value;
  if (value > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

std::unique_ptr<DataElement> SingleDataElementW::Clone() const {
  return std::make_unique<SingleDataElementW>(value);
}

bool SingleDataElementW::IsQuoted() const {
  // Both ends must be the same quote character: 'a' and "" are quoted, while 'a" and a lone ' are
  // not.
  return value.size() >= 2 && (value.front() == u'\'' || value.front() == u'"') &&
         value.back() == value.front();
}

std::unique_ptr<DataElement> ListDataElement::Clone() const {
  // Each child is cloned in turn, so the copy owns a tree of its own.
  auto copy = std::make_unique<ListDataElement>();
  copy->elements.reserve(elements.size());
  for (const auto& element : elements) copy->elements.push_back(element->Clone());
  return copy;
}

std::u16string DescParserW::UpperCase(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

bool DescParserW::RunDescriptor(std::u16string_view descriptor) {
  if (error) return false;
  for (const detail::DescCommandText& command : detail::SplitDescriptorCommands(descriptor)) {
    if (!RunCommand(command.text, command.line)) return false;
  }
  return true;
}

bool DescParserW::RunCommand(std::u16string_view text, int32_t line) {
  // runningCommand only views the caller's text. Fail copies it into the error, and it is cleared
  // before returning so that no later Fail reads text that may be gone.
  runningCommand = text;
  runningLine = line;
  ListDataElement params;
  const std::u16string tokenError = detail::TokenizeCommand(text, params);
  bool done = false;
  if (!tokenError.empty()) {
    done = Fail(tokenError);
  } else if (params.elements.empty() || !IsPlainWord(*params.elements[0])) {
    done = Fail(u"Missing Command");
  } else {
    done = HandleCommand(params.elements);
  }
  runningCommand = {};
  runningLine = 0;
  return done;
}

bool DescParserW::Fail(std::u16string message) {
  // Later failures still return false but leave the first error in place.
  if (!error) error = DescriptorError{std::move(message), std::u16string(runningCommand), runningLine};
  return false;
}

void DescParserW::Define(std::u16string_view name, const DataElement& value) {
  // Copying the value a name stands for now keeps definitions free of chains and cycles.
  definitions[UpperCase(name)] = Resolve(value).Clone();
}

const DataElement* DescParserW::FindDefinition(std::u16string_view name) const {
  const auto found = definitions.find(UpperCase(name));
  return found == definitions.end() ? nullptr : found->second.get();
}

const DataElement& DescParserW::Resolve(const DataElement& element) const {
  // Quoted tokens and lists come back as they are. An undefined plain word also comes back
  // unchanged, which is how a literal such as 12 reaches ParseDecimal.
  if (!IsPlainWord(element)) return element;
  const DataElement* definition = FindDefinition(static_cast<const SingleDataElementW&>(element).value);
  return definition != nullptr ? *definition : element;
}

bool DescParserW::ReadInt(const DataElement& element, int32_t& out) {
  // Once W has been defined as 12, passing the word W here resolves to the token 12 and sets out
  // to 12.
  const DataElement& value = Resolve(element);
  if (value.IsList() || !ParseDecimal(static_cast<const SingleDataElementW&>(value).value, out))
    return Fail(std::u16string(kInvalidType));
  return true;
}

bool DescParserW::ReadString(const DataElement& element, std::u16string& out) {
  const DataElement& value = Resolve(element);
  if (value.IsList()) return Fail(std::u16string(kInvalidType));
  const auto& single = static_cast<const SingleDataElementW&>(value);
  if (!single.IsQuoted()) return Fail(std::u16string(kInvalidType));
  // Drops the first and last unit; '' yields an empty string, which ReadChar then rejects.
  out = single.value.substr(1, single.value.size() - 2);
  return true;
}

bool DescParserW::ReadChar(const DataElement& element, char16_t& out) {
  std::u16string text;
  if (!ReadString(element, text)) return false;
  if (text.size() != 1) return Fail(std::u16string(kInvalidType));
  out = text[0];
  return true;
}

bool DescParserW::ReadList(const DataElement& element, const ListDataElement*& out) {
  if (element.IsList()) {
    out = &static_cast<const ListDataElement&>(element);
    return true;
  }
  // Unlike Resolve, a plain word here must name a definition, and that definition must be a list.
  const auto& single = static_cast<const SingleDataElementW&>(element);
  if (single.IsQuoted()) return Fail(std::u16string(kInvalidType));
  const DataElement* definition = FindDefinition(single.value);
  if (definition == nullptr) return Fail(u"Unable to Dereference \"" + single.value);
  if (!definition->IsList()) return Fail(std::u16string(kInvalidType));
  out = static_cast<const ListDataElement*>(definition);
  return true;
}

bool DescParserW::ReadInts(const DataElement& element, std::span<int32_t> out) {
  const ListDataElement* list = nullptr;
  if (!ReadList(element, list)) return false;
  // The count must match exactly: reading a rectangle into four slots fails on three or five
  // numbers.
  if (list->elements.size() != out.size()) return Fail(std::u16string(kInvalidType));
  for (size_t i = 0; i < out.size(); ++i) {
    if (!ReadInt(*list->elements[i], out[i])) return false;
  }
  return true;
}

bool DescParserW::ReadIntList(const DataElement& element, std::vector<int32_t>& out) {
  return ReadEach(element, out, IntReader());
}

bool DescParserW::ReadCharList(const DataElement& element, std::vector<char16_t>& out) {
  return ReadEach(element, out, CharReader());
}

bool DescParserW::ReadStringList(const DataElement& element, std::vector<std::u16string>& out) {
  return ReadEach(element, out,
                  [this](const DataElement& item, std::u16string& text) { return ReadString(item, text); });
}

bool DescParserW::ReadName(const DataElement& element, std::u16string& out) {
  if (element.IsList()) return Fail(std::u16string(kInvalidType));
  const auto& single = static_cast<const SingleDataElementW&>(element);
  // No lookup happens, so a layer or definition name is never replaced by a defined value.
  out = single.IsQuoted() ? single.value.substr(1, single.value.size() - 2) : single.value;
  return true;
}

}  // namespace Quor
