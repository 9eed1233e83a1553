#pragma once
// Why a designer's own list item could not be read: the list that read it
// notes the words of its report with the file's write time, so that the
// file is not read again until it changes (a palette asks for its items at
// every frame) and whoever asks for the item later (the list browser's
// "Edit") can say why it is not there.
#include <cstdint>
#include <string>

// Notes the report of the failed read of the designer's file path (as the
// list names it, extension and all) as it was at writeTime; an empty report
// forgets it (read).
void OwnItemReads_Note(const char* path, uint64_t writeTime, const std::string& report);
// The report of the last failed read of path; empty when it was read or
// never tried.
std::string OwnItemReads_Report(const char* path);
// Whether path failed to read as it was at writeTime (not changed since).
bool OwnItemReads_FailedAsIs(const char* path, uint64_t writeTime);
// Forgets every failed read: lists read anew read their items anew.
void OwnItemReads_ForgetAll();
