#pragma once
// Saving an edited object through the editors: an unwritable file, or one of
// the game's own (IsObjectGameData), is never written; a failed save of a writable one, or changes to an unwritable
// one, are shown in a modal "Error" message on the screen window naming the file. The changes stay in memory either
// way.
class BoundMethodAction;
class CObject;

// True when the object's file was written (or held nothing new). An object
// that no list holds has no file: false, nothing shown.
bool SaveObjectOrReport(CObject* object, bool changed);
// The message a failed write of the object's file shows (nothing for an
// object without a file).
void ReportSaveFailure(CObject* object);
// Asked when leaving an editor whose object's file could not be written,
// after that was reported: "Stay" (the default, Return and Escape) or
// "Leave Without Saving", which runs leave. Takes leave.
void AskToLeaveUnsaved(CObject* object, BoundMethodAction* leave);
// Whether a failure to save the object's file was reported since its last
// successful save here.
bool WasSaveFailureReported(CObject* object);
// SaveObjectOrReport without the reports.
bool SaveObjectQuietly(CObject* object);
// The save of an object compared with what was read: changed, as
// SaveObjectOrReport; unchanged, nothing is written (a file written by hand
// keeps its form) and the answer is true.
bool SaveComparedObject(CObject* object, bool changed);
// Tells why the level editor keeps a round of the designer's own as it is:
// its file (the object holding it) was read with errors, or can not be
// written. False, nothing shown, for an object without a file.
bool ReportRoundKept(CObject* holder, bool readWithErrors);
// Forgets every reported failure (an editor opening starts afresh).
void ForgetReportedSaveFailures();
// Throws the object's unsaved changes away: the list that holds it lets it
// go (deleting it and whatever it holds), so the next use reads its file
// again. False, the object kept, when no list holds it or its file can not
// be opened: nothing would take its place.
bool DropUnsavedObject(CObject* object);
