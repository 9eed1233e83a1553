#pragma once
// Sound readers decode one sound file into PCM: RIFF WAVE (PCM, or coded
// data through the platform's codec) and Ogg Vorbis. Sounds read a file
// whole once; the music stream reads piece by piece, on its refill thread,
// through ReadSplit, ReadSplitBlended, Tell and Seek.
#include <cstdint>

#include "platform/AudioFormat.h"

class CFile;

class SoundReader
{
public:
    // The size of a scratch block, and so of one split read.
    static constexpr uint32_t kScratchBytes = 100000;

    SoundReader() = default;
    virtual ~SoundReader();
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    // Takes ownership of the open file (also on failure) and reads the header.
    virtual bool Open(CFile* file) = 0;
    // The bytes delivered into destination. Base: a plain file read.
    virtual uint32_t Read(void* destination, uint32_t bytes);
    virtual uint32_t Tell();
    virtual bool Seek(uint32_t position);
    // Gives the scratch block back, frees the format and deletes the file.
    virtual void Close();

    // The PCM format that Read delivers; false before a successful Open.
    bool GetFormat(WaveFormat* out) const;
    uint32_t GetDecodedSize() const { return m_decodedSize; }
    uint32_t GetSourceSize() const { return m_sourceSize; }
    // Whether the file states more data than it holds (cut short or
    // damaged): only what it holds is read.
    bool IsCutShort() const { return m_cutShort; }

    // Fills two regions (of a circular buffer) with one read. Only delivered
    // bytes are copied; the rest of both regions becomes silence. Returns the
    // bytes delivered; 0 when the regions exceed kScratchBytes together.
    uint32_t ReadSplit(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes);
    // Blends newly read 16-bit samples into the regions' old ones:
    // trunc((new - old) x (1 - t) + old), limited to -32767..32767; a sample
    // that was not delivered counts as silence (old x t).
    uint32_t ReadSplitBlended(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes, float t);

protected:
    WaveFormat* m_format = nullptr;
    CFile* m_file = nullptr;
    uint32_t m_decodedSize = 0;
    uint32_t m_sourceSize = 0;
    bool m_cutShort = false;

private:
    // Reads into the scratch block (borrowed on first use); the bytes read.
    uint32_t ReadIntoScratch(uint32_t bytes);

    uint8_t* m_scratch = nullptr;
};

// A reader for the named file (opened with openFlags plus read): a WAVE
// reader for RIFF WAVE data, an Ogg reader for anything else; null when the
// file cannot be opened or its reader's Open fails.
SoundReader* OpenSoundReader(const char* name, uint32_t openFlags);
