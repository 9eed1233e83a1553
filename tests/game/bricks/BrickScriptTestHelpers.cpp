/*
 * Collects what happens to the probe plug-in and the logging action in one shared log, so a test
 * can check their order against each other. A probe writes its label first, as in "3.Start", and
 * an action writes "A4". ActionRuns picks the action entries out again by their leading letter.
 * Tests must clear the log themselves.
 */
#include "tests/game/bricks/BrickScriptTestHelpers.h"

#include "objects/CMessage.h"

std::vector<std::string>& ScriptProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace
{
void Note(uint32_t label, const std::string& what)
{
    ScriptProbeLog().push_back(std::to_string(label) + "." + what);
}
} // namespace

IMPLEMENT_CLASS(CScriptProbePlugIn, CBrickPlugIn, 1.0f, &CScriptProbePlugIn::RegisterProperties);

void CScriptProbePlugIn::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CUIntProperty("Label", Member(&CScriptProbePlugIn::m_Label), 1, 0, {}, 0, 0));
}

void CScriptProbePlugIn::OnMessage(CMessage* message)
{
    Note(m_Label, GetMessageTypeName(message->GetTypeId()));
}

void CScriptProbePlugIn::Start(void*)
{
    Note(m_Label, "Start");
}

void CScriptProbePlugIn::Update(PlugInUpdateInfo*)
{
    Note(m_Label, "Update");
}

IMPLEMENT_CLASS(CLoggingAction, CAction, 1.0f, &CLoggingAction::RegisterProperties);

uint32_t CLoggingAction::s_deepest = 0;
CBrickBase* CLoggingAction::s_reenter = nullptr;

void CLoggingAction::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CUIntProperty("Label", Member(&CLoggingAction::m_Label), 1, 0, {}, 0, 0));
}

// The run is logged before the message goes to s_reenter, so an outer run comes ahead of the runs
// it causes. s_deepest only rises here; a test that reads it has to reset it first.
void CLoggingAction::DoExecute(ActionContext*)
{
    if (GetNesting() > s_deepest)
        s_deepest = GetNesting();
    ScriptProbeLog().push_back("A" + std::to_string(m_Label));
    if (s_reenter)
    {
        CMessage destroyed(MessageType_BrickDestroyed());
        s_reenter->OnMessage(&destroyed);
    }
}

// Turns "A7" into 7. Probe entries begin with a digit and are skipped.
std::vector<uint32_t> ActionRuns()
{
    std::vector<uint32_t> runs;
    for (const std::string& entry : ScriptProbeLog())
        if (!entry.empty() && entry[0] == 'A')
            runs.push_back(uint32_t(std::stoul(entry.substr(1))));
    return runs;
}
