#include "foundation/DataError.h"

#include "platform/MessageBox.h"
#include "platform/Process.h"

void ShowDataError(const char* title, const char* text)
{
    MessageBox_Show(title ? title : "", text ? text : "");
}

void ShowMessageBox(const char* title, const char* text)
{
    MessageBox_Show(title ? title : "", text ? text : "");
}

void FatalDataError(const char* title, const char* text)
{
    ShowDataError(title, text);
    Process_ExitAfterDataError();
}
