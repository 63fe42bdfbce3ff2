#include "analysis/DataFileOpening.h"

#include "analysis/DocumentTexts.h"
#include "comm/CMLInstrument.h"
#include "comm/LinkTexts.h"
#include "common/Prompt.h"
#include "storage/DataFile.h"

namespace qv7 {

TitleInstrument TitleInstrumentOf(const OpenCheck& check) {
    const HeaderFields& h = check.header;
    return TitleInstrument{h.model, h.serialNumber, h.userCode, h.location,
                           check.compliance.compliant};
}

OpeningMessages FileOpenMessages() {
    return OpeningMessages{texts::kNotRecognized, {}, kErrOpenSelectedFile};
}

CheckedDataFile ListCheckedDataFile(DataDocument& document, const std::string& path, Prompt& prompt,
                                    const OpeningMessages& messages) {
    CheckedDataFile result;
    document.Clear();
    const OpenCheck check = CheckDataFile(path, prompt);
    if (!check.opened) {
        prompt.message(messages.unreadable, PromptIcon::Exclamation);
        return result;
    }
    if (!messages.notHistory.empty() && check.kind != FileKind::History)
        prompt.message(messages.notHistory, PromptIcon::Exclamation);
    bool recognized = true;
    CMLInstrument::FromModelText(check.header.model, &recognized);
    if (!recognized)
        prompt.message(messages.unknownModel, PromptIcon::Stop);
    result.status = ListDataFile(document, path, prompt);
    if (result.status != DocumentStatus::Ok) {
        document.Clear();
        return result;
    }
    result.identity = TitleInstrumentOf(check);
    result.kind = check.kind;
    return result;
}

} // namespace qv7
