/*
 * Joins fixed version constants and translated words into texts for display. Each composite text
 * grows in a local DString and reaches the caller's string in one final assignment.
 * GetProductVersionText takes in the finished text of GetVersionText, so version and build number
 * are formatted in one place.
 */
#include "foundation/Version.h"

#include "foundation/DString.h"
#include "foundation/LocalizedText.h"

namespace
{
const char kVersion[] = "1.1";
const int kBuildNumber = 29;
const char kProductName[] = "Pellorin Umbervaults";

// "Demo" is only registered, so that translators see it.
const LocalizedText s_demo("Demo", "As in \"Vop DEMO Version 1.0 Build 345\"");
const LocalizedText s_version("Version", "As in \"Vop Demo VERSION 1.0 Build 345\"");
const LocalizedText s_build("Build", "As in \"Vop Demo Version 1.0 BUILD 345\"");
} // namespace

int GetBuildNumber()
{
    return kBuildNumber;
}

void GetVersionText(DString& out)
{
    DString text(kVersion);
    text.AppendText(" ");
    text.AppendString(s_build.GetText());
    text.AppendText(" ");
    DString number;
    number.SetInt(kBuildNumber); // not AppendInt: it would substitute into a translated word
    text.AppendString(number);
    out = text;
}

void GetProductName(DString& out)
{
    out.AssignText(kProductName);
}

void GetProductVersionText(DString& out)
{
    DString version;
    GetVersionText(version);
    // version already reads "1.1 Build 29" here, with its word translated.
    DString text(kProductName);
    text.AppendText(" ");
    text.AppendString(s_version.GetText());
    text.AppendText(" ");
    text.AppendString(version);
    out = text;
}
