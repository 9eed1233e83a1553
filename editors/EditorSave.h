#pragma once
// Saving an edited object through the editors: an unwritable file is never
// written; a failed save of a writable one, or changes to an unwritable one,
// are shown in a modal "Error" message on the screen window naming the file.
// The changes stay in memory either way.
class CObject;

// True when the object's file was written (or held nothing new). An object
// that no list holds has no file: false, nothing shown.
bool SaveObjectOrReport(CObject* object, bool changed);
// The message a failed write of the object's file shows (nothing for an
// object without a file).
void ReportSaveFailure(CObject* object);
// Whether a failure to save the object's file was reported since its last
// successful save here.
bool WasSaveFailureReported(CObject* object);
// SaveObjectOrReport without the reports.
bool SaveObjectQuietly(CObject* object);
// Forgets every reported failure (an editor opening starts afresh).
void ForgetReportedSaveFailures();
