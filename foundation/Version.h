#pragma once
// The program's version texts: version "1.1", build 29, with the localised
// words "Version" and "Build".

class DString;

int GetBuildNumber();
// "1.1 Build 29" (with "Build" translated).
void GetVersionText(DString& out);
void GetProductName(DString& out);
// "Pellorin Umbervaults Version 1.1 Build 29" (with the words translated).
void GetProductVersionText(DString& out);
