#pragma once
// An INI file held as its lines, shared by the profile functions and the
// registry stores. A change rewrites or inserts one line and keeps every
// other line, comment, blank and line ending as it was. Internal to platform/.
//
// Reading follows the profile functions' habits: a section header is '['
// name ']' (the name up to the last ']'), a key line is key '=' value, white
// space around names and values is ignored, names compare without regard to
// ASCII case, a line starting with ';' is a comment, and the first matching
// section and the first matching key in it are the ones used.
#include <string>
#include <string_view>
#include <vector>

class IniDocument
{
public:
    void Parse(std::string_view text);
    std::string Serialise() const;

    // The trimmed value of the key; false when the section or key is missing.
    bool Get(std::string_view section, std::string_view key, std::string& value) const;

    // Whether the key reads as exactly this value: setting it would change
    // nothing a reader sees, and a save can be left out.
    bool Holds(std::string_view section, std::string_view key, std::string_view value) const;

    // Sets the key, creating the section and the key when missing.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // Each returns true when something was removed.
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);
    // Drops the later lines of a key already met in the same section (only
    // the first is ever read); the number dropped. Linear in the lines.
    uint32_t RemoveRepeatedKeys();

    static std::string_view Trim(std::string_view text);
    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    enum class Kind
    {
        Other,
        Section,
        Key
    };
    struct Line
    {
        std::string text;
        std::string ending; // "\n", "\r\n" or "" on a last line without one
        Kind kind = Kind::Other;
        std::string_view Name() const; // section or key name, trimmed
        size_t ValueStart() const;     // key lines: where the value starts
    };

    static Line MakeLine(std::string text, std::string ending);
    // Index of the header of the first section so named, or npos.
    size_t FindSection(std::string_view section) const;
    // One past the last line of the section whose header is at `header`.
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, std::string_view key) const;
    void Insert(size_t at, std::string text);

    std::vector<Line> lines_;
    std::string newline_ = "\n"; // for new lines: the file's own style
};
