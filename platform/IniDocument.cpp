/*
 * Edits INI text in place as a vector of lines. Parse splits the text and MakeLine gives each line
 * a kind; lookups find a section header first, then scan key lines up to the next header.
 * Serialise only joins the lines, so a document nobody changed comes back byte for byte. The
 * positions that FindSection and FindKey return are indices into lines_, and an insert or erase
 * before them makes them stale. Keys above the first header are kept but not found, since a lookup
 * starts from a header.
 */
#include "platform/IniDocument.h"

#include "platform/TextCodec.h"

#include <unordered_set>

namespace
{

constexpr size_t npos = std::string::npos;

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t SkipSpace(std::string_view text, size_t from)
{
    while (from < text.size() && IsSpace(text[from]))
        ++from;
    return from;
}

} // namespace

std::string_view IniDocument::Trim(std::string_view text)
{
    const size_t start = SkipSpace(text, 0);
    size_t end = text.size();
    while (end > start && IsSpace(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

bool IniDocument::NamesEqual(std::string_view a, std::string_view b)
{
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

std::string_view IniDocument::Line::Name() const
{
    const std::string_view view = text;
    const size_t start = SkipSpace(view, 0);
    if (kind == Kind::Section)
    {
        // The last ']' closes the name: "[a]b]" gives "a]b". With no ']' the name runs to the end
        // of the line, so "[abc" gives "abc".
        const size_t close = view.rfind(']');
        const size_t end = close == npos || close <= start ? view.size() : close;
        return Trim(view.substr(start + 1, end - start - 1));
    }
    // MakeLine made sure a key line has an '='. The first one ends the name, so a value may hold
    // more of them.
    if (kind == Kind::Key)
        return Trim(view.substr(start, view.find('=') - start));
    return {};
}

size_t IniDocument::Line::ValueStart() const
{
    // In " a = 1" the '=' is at 3 and the result is 5. An empty value gives the text's size, still
    // a valid start for substr and replace. Call it on key lines only: without an '=' the npos + 1
    // wraps to 0.
    return SkipSpace(text, text.find('=') + 1);
}

IniDocument::Line IniDocument::MakeLine(std::string text, std::string ending)
{
    // The text is moved into the line first, so the checks below must read line.text and not the
    // parameter.
    Line line{std::move(text), std::move(ending), Kind::Other};
    const size_t start = SkipSpace(line.text, 0);
    if (start < line.text.size())
    {
        // The bracket is tested before the '=', so "[a=b]" is a header. Blank lines, comments and
        // lines without '=' stay Other: written back but never matched.
        if (line.text[start] == '[')
            line.kind = Kind::Section;
        else if (line.text[start] != ';' && line.text.find('=') != npos)
            line.kind = Kind::Key;
    }
    return line;
}

void IniDocument::Parse(std::string_view text)
{
    lines_.clear();
    newline_ = "\n";
    bool styleFound = false;
    size_t at = 0;
    while (at < text.size())
    {
        const size_t feed = text.find('\n', at);
        if (feed == npos)
        {
            // Only a last line without a break gets here. Text that ends in a break leaves the
            // loop instead and adds no empty line.
            lines_.push_back(MakeLine(std::string(text.substr(at)), ""));
            break;
        }
        // The feed > at test keeps an empty line from looking at the character before its own
        // start, which at position 0 does not exist.
        const bool crlf = feed > at && text[feed - 1] == '\r';
        const size_t end = crlf ? feed - 1 : feed;
        lines_.push_back(MakeLine(std::string(text.substr(at, end - at)), crlf ? "\r\n" : "\n"));
        // The first break sets the style for inserted lines, even when later lines differ.
        if (!styleFound)
        {
            newline_ = crlf ? "\r\n" : "\n";
            styleFound = true;
        }
        at = feed + 1;
    }
}

std::string IniDocument::Serialise() const
{
    std::string text;
    for (const Line& line : lines_)
    {
        text += line.text;
        text += line.ending;
    }
    return text;
}

size_t IniDocument::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && NamesEqual(lines_[i].Name(), section))
            return i;
    return npos;
}

size_t IniDocument::SectionEnd(size_t header) const
{
    // Starts past the header, which would otherwise end its own section at once. For the last
    // section the result is lines_.size().
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

size_t IniDocument::FindKey(size_t header, std::string_view key) const
{
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Key && NamesEqual(lines_[i].Name(), key))
            return i;
    return npos;
}

bool IniDocument::Get(std::string_view section, std::string_view key, std::string& value) const
{
    const size_t header = FindSection(section);
    if (header == npos)
        return false;
    const size_t found = FindKey(header, key);
    if (found == npos)
        return false;
    const Line& line = lines_[found];
    // ValueStart skipped only the leading space; Trim takes off the trailing. The caller's value
    // is untouched on the false returns above.
    value = std::string(Trim(std::string_view(line.text).substr(line.ValueStart())));
    return true;
}

bool IniDocument::Holds(std::string_view section, std::string_view key, std::string_view value) const
{
    std::string stored;
    // The comparison is exact, case included. As Get trims, a value with outer spaces never counts
    // as held.
    return Get(section, key, stored) && stored == value;
}

void IniDocument::Insert(size_t at, std::string text)
{
    // A last line without its line break gets one before anything follows it.
    if (at > 0 && lines_[at - 1].ending.empty())
        lines_[at - 1].ending = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(std::move(text), newline_));
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    // Trimmed so that the names are written in the form lookups compare.
    section = Trim(section);
    key = Trim(key);
    size_t header = FindSection(section);
    if (header == npos)
    {
        // A blank line sets a new section apart from the one before it.
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            Insert(lines_.size(), "");
        Insert(lines_.size(), "[" + std::string(section) + "]");
        header = lines_.size() - 1;
    }
    const size_t found = FindKey(header, key);
    if (found != npos)
    {
        Line& line = lines_[found];
        // Replaces from the value to the end of the text, keeping the name's spelling and the
        // spacing around '=': setting 7 on "Vol = 5 " gives "Vol = 7". The line ending is stored
        // apart and survives.
        line.text.replace(line.ValueStart(), npos, value);
        return;
    }
    // After the section's last key, so blanks and comments before the next
    // section stay where they are.
    size_t at = header + 1;
    // With "[a]", "x=1", a blank and "[b]", header 0 gives end 3 and at 2, so the new key goes
    // above the blank. A section without keys gets it right under its header.
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Key)
            at = i + 1;
    Insert(at, std::string(key) + "=" + std::string(value));
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key)
{
    const size_t header = FindSection(section);
    // A missing section must not reach FindKey: npos + 1 wraps to 0 and the scan would cover the
    // lines above the first header.
    const size_t found = header == npos ? npos : FindKey(header, key);
    if (found == npos)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(found));
    return true;
}

uint32_t IniDocument::RemoveRepeatedKeys()
{
    std::unordered_set<std::string> seen; // the current section's keys, case folded
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    for (Line& line : lines_)
    {
        // Starts afresh at each header, so a second section of the same name keeps its keys.
        if (line.kind == Kind::Section)
            seen.clear();
        if (line.kind == Kind::Key)
        {
            // Trimmed and folded as NamesEqual does it, so "Vol" and " VOL " count as one key.
            std::string folded(line.Name());
            for (char& c : folded)
                c = FoldCase(c);
            // insert reports false for a name already there, and the line is then not carried
            // over.
            if (!seen.insert(std::move(folded)).second)
                continue;
        }
        kept.push_back(std::move(line));
    }
    // Counted before lines_ is replaced; moving the lines out has not changed its size.
    const auto dropped = static_cast<uint32_t>(lines_.size() - kept.size());
    lines_ = std::move(kept);
    return dropped;
}

bool IniDocument::RemoveSection(std::string_view section)
{
    const size_t header = FindSection(section);
    if (header == npos)
        return false;
    // Blanks and comments before the next header belong to this section and go with it.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    return true;
}
