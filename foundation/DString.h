#pragma once

#include <cstdarg>
#include <cstdint>

// The buffer shared by DString copies: a small-block pool block holding the
// header below, the characters and a terminator. Counts are plain integers:
// strings live on the main thread.
struct DStringData
{
    uint32_t refCount;
    // 8-bit: the capacity in characters; UTF-16: 2 x capacity + 1 (odd).
    uint32_t byteLength;
    uint8_t wide;
    uint8_t reserved[3];

    // Characters follow the header directly; the header size keeps UTF-16
    // units aligned.
    char* Chars() { return reinterpret_cast<char*>(this + 1); }
    const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
    char16_t* WideChars() { return reinterpret_cast<char16_t*>(this + 1); }
    const char16_t* WideChars() const { return reinterpret_cast<const char16_t*>(this + 1); }

    // Capacity in characters, terminator not counted.
    uint32_t GetCharCount() const { return wide ? byteLength / 2 : byteLength; }
    // Size of the pool block: header, characters and terminator.
    uint32_t GetBlockSize() const { return uint32_t(sizeof(DStringData)) + byteLength + 1; }
};
static_assert(sizeof(DStringData) == 12 && sizeof(DStringData) % alignof(char16_t) == 0);

// The engine's string: one pointer to a shared, reference-counted buffer of
// 8-bit (ISO 8859-1) or UTF-16 text, copied on write. Indices and counts are
// in characters; a character is a 16-bit value. Searches return -1 when
// nothing is found.
class DString
{
public:
    // --- construction, destruction, clearing -------------------------------
    DString();
    DString(const DString& other);
    DString(DString&& other) noexcept;
    DString(const char* text);
    DString(const char16_t* text);
    DString(char16_t ch, unsigned count);
    ~DString();

    // Points raw storage at the shared empty buffer (no release).
    void InitEmpty();
    void Clear();
    void Empty();
    // Sole owner: empties the text but keeps the buffer, capacity and width.
    void ClearKeepBuffer();

    // --- assignment ---------------------------------------------------------
    DString& operator=(const DString& other);
    DString& operator=(DString&& other) noexcept;
    DString& operator=(const char* text);
    void AssignString(const DString& other);
    void AssignText(const char* text);
    void AssignBytes(const char* data, unsigned length);
    void AssignWide(const char16_t* text);
    void AssignWideN(const char16_t* data, unsigned count);
    void AssignLeft(const DString& source, unsigned count);

    // --- copy on write and direct buffer access -----------------------------
    // Makes the buffer private with at least this capacity (same width).
    void PrepareWrite(unsigned capacity);
    void Reserve(unsigned capacity);
    // Writable characters of a private buffer of at least this capacity.
    // GetBuffer is for 8-bit strings, GetWideBuffer for UTF-16 ones.
    char* GetBuffer(unsigned capacity);
    char16_t* GetWideBuffer(unsigned capacity);
    // Terminates after direct writes; -1 measures the text.
    void ReleaseBuffer(int newLength = -1);
    // Like GetBuffer, but a new buffer starts empty rather than with the text.
    char* GetBufferSetLength(unsigned capacity);
    unsigned GetSpareCapacity() const;

    // --- appending, inserting, deleting ---------------------------------------
    void AppendBytes(const char* data, unsigned length);
    void AppendText(const char* text);
    DString& operator+=(const char* text);
    DString& operator+=(char ch);
    DString& operator+=(const DString& other);
    void AppendStringN(const DString& other, unsigned count);
    void AppendString(const DString& other);
    void AppendRepeated(char16_t ch, unsigned count);
    void InsertChar(unsigned position, char16_t ch);
    void Delete(unsigned position, unsigned count);
    void ReplaceRange(unsigned position, unsigned count, const DString& replacement);
    // Writes one character; above 255 widens an 8-bit string first. An index
    // at or past the capacity grows the buffer.
    void SetAt(unsigned index, char16_t ch);

    // --- access and measurement ---------------------------------------------
    // The characters: 8-bit through CStr, UTF-16 through WStr (IsWide says
    // which). Valid until the string next changes or dies.
    const char* CStr() const { return m_data->Chars(); }
    const char16_t* WStr() const { return m_data->WideChars(); }
    bool IsWide() const { return m_data->wide != 0; }
    const DStringData* GetData() const { return m_data; }
    unsigned GetCapacity() const { return m_data->GetCharCount(); }
    unsigned GetLength() const;
    unsigned GetByteLength() const;
    unsigned GetByteSize() const;
    bool IsEmpty() const;
    bool IsNotEmpty() const { return !IsEmpty(); }
    // Unchecked against the text (0 past the capacity).
    char16_t GetAt(unsigned index) const;
    char16_t CharAt(unsigned index) const { return GetAt(index); }
    // 0 when the index is not below the length.
    char16_t GetAtChecked(unsigned index) const;
    // 8-bit characters sign-extended (bytes 128-255 give 0xFF80-0xFFFF).
    char16_t GetAtSigned(unsigned index) const;
    uint8_t GetByte(unsigned index) const;

    // --- width conversion ---------------------------------------------------
    void ConvertToWide();
    // Units above 255 become '*'.
    void ConvertToNarrow();
    bool FitsInNarrow() const;

    // --- substrings -----------------------------------------------------------
    DString Mid(unsigned start) const;
    DString MidN(unsigned start, unsigned count) const;
    DString Right(unsigned count) const;

    // --- comparison (sign of this minus other; empty sorts first) -------------
    int Compare(const DString& other) const;
    int CompareText(const char* text) const;
    int CompareN(const DString& other, unsigned count) const;
    int CompareTextN(const char* text, unsigned count) const;
    int CompareNoCase(const DString& other) const;
    int CompareTextNoCase(const char* text) const;
    int CompareNoCaseN(const DString& other, unsigned count) const;
    int CompareTextNoCaseN(const char* text, unsigned count) const;

    // --- search ---------------------------------------------------------------
    int FindChar(char16_t ch, unsigned start = 0, bool forward = true) const;
    int FindText(const char* text, unsigned start = 0) const;
    int FindString(const DString& text, unsigned start = 0) const;
    int FindTextNoCase(const char* text, unsigned start = 0) const;
    int FindStringNoCase(const DString& text, unsigned start = 0) const;
    unsigned CountLines(unsigned start = 0) const;

    // --- formatting (always gives 8-bit text) ---------------------------------
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Three ints: whole minutes, remaining whole seconds, hundredths.
    void FormatMinutesSeconds(const char* format, float seconds);
    // Hours, minutes, seconds of two digits at least, localised separators.
    void FormatDuration(float seconds);
    void FormatWithCommas(int value);

    // --- substitution, one token at a time; each first turns the first "%%"
    // into "%", and returns true when it replaced a token ----------------------
    bool SubstituteString(const DString& value);
    bool SubstituteInt(int value, int zeroPad = 0, int width = 0);
    bool SubstituteFloat(float value, int zeroPad = 0, int width = 0, int decimals = 0);
    void AppendInt(int value, int zeroPad = 0, int width = 0);
    void AppendFloat(float value, int zeroPad = 0, int width = 0, int decimals = 0);

    // --- replacement (the sought text must not be empty) ----------------------
    // A null replacement deletes the occurrence.
    bool ReplaceFirstText(const char* sought, const char* replacement, unsigned start = 0);
    bool ReplaceFirst(const char* sought, const DString& replacement, unsigned start = 0);
    bool ReplaceFirstString(const DString& sought, const DString& replacement, unsigned start = 0);
    // Inserted text is never searched again; return the count.
    int ReplaceAll(const char* sought, const DString& replacement, unsigned start = 0);
    int ReplaceAllString(const DString& sought, const DString& replacement, unsigned start = 0);
    // Both ignore the case of the sought text, as macros do.
    int ReplaceAllNoCase(const char* sought, const DString& replacement, unsigned start = 0);
    int ReplaceAllWithInt(const char* sought, int value, unsigned start = 0);

    // --- numbers ----------------------------------------------------------------
    // The leading number (ScanWhole, ScanFloat: foundation/ReadNumber.h), 0
    // without one; ToInt saturates at int's range.
    int ToInt() const;
    double ToFloat() const;
    void SetInt(int value, int radix = 10);

    // --- trimming, case and filters ("\t \r\n" is the white space) ------------
    void TrimRight();
    void TrimLeft();
    bool IsBlank() const;
    bool HasNonBlank() const;
    void KeepOnlyChars(const char* allowed);
    void ReplaceChar(char from, char to);
    void MakeLower();
    void MakeUpper();
    // Prefixes and suffixes compare ignoring case; true when removed.
    bool RemovePrefixText(const char* prefix);
    bool RemovePrefix(const DString& prefix);
    bool RemoveSuffixText(const char* suffix);
    bool RemoveSuffix(const DString& suffix);
    void AppendWithSeparator(const char* separator, const char* text);
    void AppendStringWithSeparator(const char* separator, const DString& text);

    // --- paths ('/' written; '/' and '\' recognised) --------------------------
    void AppendPathBytes(const char* data, unsigned length);
    void AppendPathText(const char* component);
    void AppendPathString(const DString& component);
    void SetPath(const char* folder, const char* name);
    void SetPathWithExtension(const char* folder, const char* name, const char* extension);
    // folder/source folder/-source name + extension: files built from a source.
    void SetDerivedFilePath(const char* folder, const char* sourcePath, const char* extension = nullptr);
    // folder/source folder/-source name/file name + extension.
    void SetDerivedFileInFolderPath(const char* folder, const char* sourcePath, const char* fileName,
                                    const char* extension = nullptr);

    // --- text form of UTF-16 strings in 8-bit files ---------------------------
    // 8-bit text as it is; UTF-16 text with a unit above 255 as
    // "UNICODE-HEX<" + four hex digits per unit (low byte first) + ">".
    DString ToTextForm() const;
    // Decodes every "UNICODE-HEX<...>" run of an 8-bit string.
    void FromTextForm();

private:
    void Release();
    // PrepareWrite for a caller that has measured the text already.
    void PrepareWriteMeasured(unsigned capacity, unsigned length);
    void ShareFrom(DStringData* data);
    // Takes over a new buffer (count 1), releasing the current one.
    void Adopt(DStringData* data);
    // Whether p points into this string's buffer (a writer that may
    // reallocate must keep that buffer alive while it reads from p).
    bool Owns(const void* p) const;
    void FormatArgs(bool append, const char* format, va_list args);

    DStringData* m_data;
};
static_assert(sizeof(DString) == sizeof(void*));

// Splits at the later of the last '/' and '\': the folder before it (without
// the separator; "" when there is none or it is the first character) and the
// name after it. Outputs may be null; both get 8-bit text.
void Path_Split(const DString& path, DString* folder, DString* name);
void Path_SplitText(const char* path, DString* folder, DString* name);
