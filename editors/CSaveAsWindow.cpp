/*
 * Lets the user type a folder and a name for a new file, writes them into the caller's request and
 * leaves the making of the file to that request's action. The constructor fills the boxes from the
 * request and attaches the window to it; whichever of the two goes first then tells the other,
 * through ForgetRequest or the destructor. Enter and the "Save" button both lead to Save, which
 * reads the boxes, runs its checks and either shows a message or invokes the action and closes.
 * CreateFolderAndSave is the second way in, from the missing-folder message, and ends in Save
 * again. As m_request can turn null between two events, both start by testing it.
 */
#include "editors/CSaveAsWindow.h"

#include <algorithm>

#include "foundation/File.h"
#include "objects/BoundMethodAction.h"
#include "objects/EditorHooks.h"
#include "objects/OwnFilePlace.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/WindowMethodAction.h"

namespace
{

// Characters no file or folder name may hold. '/' is typed: it divides
// the location's folders, and in a name "Save" says why it is refused.
constexpr const char* kRefusedInNames = "\\:;*?\"><|";

// The samples only size the boxes; they do not limit what is typed.
constexpr const char* kWideSample = "123456789012345678901234567890";
constexpr const char* kExtensionSample = "1234567890";

DString Joined(const DString& folder, const DString& name)
{
    // Works on a copy, since appending changes the string it is called on and the callers pass
    // fields of the request.
    DString path = folder;
    path.AppendPathString(name);
    return path;
}

DString Trimmed(const DString& text)
{
    DString trimmed = text;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    return trimmed;
}

} // namespace

// A null request is accepted: the title and the boxes stay empty, and Save answers false without a
// message.
CSaveAsWindow::CSaveAsWindow(CJWindow* parent, SaveAsRequest* request)
    : CJDialog(parent, request ? request->title : DString()), m_request(request)
{
    AddCloseButton();

    m_locationLabel = new CJStaticText(this, "Location:");
    AddChild(m_locationLabel, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // AddLabelRow places each new label below this one, so it must be set before the first call.
    m_lastLabel = m_locationLabel;
    m_locationBox = new CJEditBox(this, DString(kWideSample));
    m_locationBox->SetForbiddenCharacters(kRefusedInNames);
    AddChild(m_locationBox, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);

    m_nameLabel = AddLabelRow("Name:");
    m_nameBox = new CJEditBox(this, DString(kWideSample));
    m_nameBox->SetForbiddenCharacters(kRefusedInNames);
    AddChild(m_nameBox, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);

    m_extensionLabel = AddLabelRow("Extension:");
    m_extensionBox = new CJEditBox(this, DString(kExtensionSample));
    // Shown but not open to typing: the extension stays the one the request came with.
    m_extensionBox->SetEnabled(false);
    AddChild(m_extensionBox, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);

    m_saveButton = new CJButton(this, "Save", nullptr);
    // Anchored to the name box by name, because the previous child is by now the extension box.
    // "Cancel" can then simply go below the previous child, which is "Save".
    AddChild(m_saveButton, WindowPlacement::kRightOf, m_nameBox, kDefaultOffset, kDefaultOffset, 0);
    m_cancelButton = new CJButton(this, "Cancel", nullptr);
    AddChild(m_cancelButton, WindowPlacement::kBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // Both buttons take the wider one's width: 40 and 55 give 55 and 55. This comes before
    // GrowToFit, so that the window grows for the final widths.
    const int32_t buttonWidth = std::max(m_saveButton->Width(), m_cancelButton->Width());
    m_saveButton->SetWidth(buttonWidth);
    m_cancelButton->SetWidth(buttonWidth);
    GrowToFit(m_saveButton, kDefaultOffset);
    GrowToFit(m_cancelButton, kDefaultOffset);

    // Measured only after the window has grown for the buttons. The location box then reaches to
    // one spacing from the right edge: with a width of 400, a spacing of 8 and a left edge at 80
    // it becomes 312 wide. The maximum keeps it from getting narrower than its sample made it.
    const int32_t locationRight = Width() - GetSpacing();
    m_locationBox->SetWidth(std::max(m_locationBox->Width(), locationRight - m_locationBox->GetRect().left));

    if (m_request)
    {
        m_locationBox->SetText(m_request->location);
        m_nameBox->SetText(m_request->name);
        m_extensionBox->SetText(m_request->extension);
        m_request->AttachWindow(this, &CSaveAsWindow::ForgetRequest);
    }
    BringChildToFront(m_nameBox);
}

CSaveAsWindow::~CSaveAsWindow()
{
    // Null once ForgetRequest has run, so a request that is already gone is not touched.
    if (m_request)
        m_request->DetachWindow(this);
}

void CSaveAsWindow::ForgetRequest(CJWindow* window)
{
    // The cast holds because the constructor hands over this function together with its own
    // window. It can run inside Save, while the action is being invoked, so the window is only
    // asked to close later and Save can still finish.
    auto* dialog = static_cast<CSaveAsWindow*>(window);
    dialog->m_request = nullptr;
    dialog->CloseLater();
}

CJStaticText* CSaveAsWindow::AddLabelRow(const char* text)
{
    auto* label = new CJStaticText(this, text);
    // The anchor is the last label and not the previous child, which is the edit box of the row
    // above.
    AddChild(label, WindowPlacement::kBelowRightAligned, m_lastLabel, kDefaultOffset, kDefaultOffset, 0);
    m_lastLabel = label;
    return label;
}

bool CSaveAsWindow::OnKeyDown(int key)
{
    if (CJDialog::OnKeyDown(key))
        return true;
    if (key == TypedKey::kEnter)
    {
        Save();
        return true;
    }
    if (key == TypedKey::kEscape)
    {
        CloseLater();
        return true;
    }
    return false;
}

void CSaveAsWindow::OnChildNotify(CJWindow* child, int code)
{
    // The test for a null child keeps it from matching a button that is not made yet, whose member
    // is still null.
    if (code == WindowNotify::kChosen && child && child == m_cancelButton)
    {
        CloseLater();
        return;
    }
    if (code == WindowNotify::kChosen && child && child == m_saveButton)
    {
        Save();
        return;
    }
    CJDialog::OnChildNotify(child, code);
}

void CSaveAsWindow::ReadFields()
{
    if (!m_request)
        return;
    // Written straight into the request, so the caller sees what was typed even when the save is
    // then refused.
    m_request->location = Trimmed(m_locationBox->GetText());
    m_request->name = Trimmed(m_nameBox->GetText());
    m_request->extension = m_extensionBox->GetText();
}

void CSaveAsWindow::ShowError(const DString& text)
{
    new CJMessageDialog(this, DString("Error"), text, GetParent(), nullptr, nullptr, false);
}

bool CSaveAsWindow::RefusesPlace()
{
    // Needs a request; both callers have tested for one. The path is built here again because
    // CreateFolderAndSave comes with freshly read fields. The checks below run in order and each
    // is skipped once a reason is found, so one message at most is shown.
    m_request->path = Joined(m_request->location, m_request->name);
    m_request->path += m_request->extension;
    DString why = OwnFilePlace_WhyNameRefused(m_request->name.CStr());
    // The location is a folder below the base, never a whole path.
    if (why.IsEmpty() && File_IsUnchangedName(m_request->location.CStr()) && m_request->location.CStr()[0] != '.')
        why.Format("\"%s\" is a whole path: the location is a folder below \"%s\". Nothing was made.",
                   m_request->location.CStr(), m_request->baseFolder.CStr());
    const DString whole = Joined(m_request->baseFolder, m_request->path);
    if (why.IsEmpty())
        why = OwnFilePlace_WhyRefused(whole.CStr());
    // The base is the list's folder: what leaves it, the list never shows.
    if (why.IsEmpty())
        why = OwnFilePlace_WhyNotInList(whole.CStr(), m_request->baseFolder.CStr());
    if (why.IsEmpty())
        return false;
    ShowError(why);
    return true;
}

bool CSaveAsWindow::Save()
{
    if (!m_request)
        return false;
    // Read on every try, as the boxes can be edited between a refusal and the next "Save".
    ReadFields();
    // Tested after trimming, so a name of nothing but spaces is refused too.
    if (m_request->name.IsEmpty())
    {
        ShowError(DString("You must specify a file name."));
        return false;
    }
    // The path stays relative to the base folder, which is joined on only for the file checks. It
    // is needed here already, as the test for an existing file comes before RefusesPlace.
    m_request->path = Joined(m_request->location, m_request->name);
    m_request->path += m_request->extension;
    if (File_IsLoadable(Joined(m_request->baseFolder, m_request->path).CStr(), 0))
    {
        ShowError(DString("Can not create file.  File with same name already exists."));
        return false;
    }
    // Nothing is made where a designer's file may not go, not even a
    // folder: asked before the missing-folder question.
    if (RefusesPlace())
        return false;
    // With makesFolders set the question is left out and the action runs although the folder is
    // missing.
    if (!m_request->makesFolders && !File_FolderExists(Joined(m_request->baseFolder, m_request->location).CStr(), 0))
    {
        DString text("Folder does not exist.  Would you like to create a new folder named \"");
        text += m_request->location;
        text += "\"";
        const DString cancel("Cancel");
        auto* message = new CJMessageDialog(this, DString("Error"), text, GetParent(), &cancel, nullptr, false);
        // The message may outlive the dialog: its button then does nothing.
        message->AddButton(DString("Create Folder"),
                           new WindowMethodActionOf<CSaveAsWindow>(this, &CSaveAsWindow::CreateFolderAndSave));
        // The answer comes later, if at all: the dialog stays open and the message's button calls
        // CreateFolderAndSave.
        return false;
    }
    // The action may delete the request (and so ask this dialog to forget
    // it): nothing of the request is touched afterwards.
    if (BoundMethodAction* action = m_request->GetObject())
        action->Invoke();
    // Uses the dialog alone, so it holds even when the action deleted the request. ForgetRequest
    // has then asked for the close already, and this asks once more.
    CloseLater();
    return true;
}

void CSaveAsWindow::CreateFolderAndSave()
{
    if (!m_request)
        return;
    ReadFields();
    // The boxes may have changed while the message was open, so the place is checked again before
    // a folder is made.
    if (RefusesPlace())
        return;
    // The folder now exists, so Save does not ask for it a second time, but it repeats its other
    // checks, such as the one for an existing file.
    if (File_EnsureFolderExists(Joined(m_request->baseFolder, m_request->location).CStr(), 0))
        Save();
    else
        ShowError(DString("Could not create folder"));
}
