#include "analysis/DataFileOpening.h"

#include "analysis/DocumentTexts.h"
#include "common/Prompt.h"
#include "storage/DataFile.h"

namespace qv7 {

TitleInstrument TitleInstrumentOf(const OpenCheck& check) {
    const HeaderFields& h = check.header;
    return TitleInstrument{h.model, h.serialNumber, h.userCode, h.location,
                           check.compliance.compliant};
}

CheckedDataFile ListCheckedDataFile(DataDocument& document, const std::string& path,
                                    Prompt& prompt) {
    CheckedDataFile result;
    document.Clear();
    const OpenCheck check = CheckDataFile(path, prompt);
    if (!check.opened) {
        prompt.message(kErrOpenSelectedFile, PromptIcon::Exclamation);
        return result;
    }
    result.status = ListDataFile(document, path, prompt);
    if (result.status != DocumentStatus::Ok) {
        document.Clear();
        return result;
    }
    result.identity = TitleInstrumentOf(check);
    return result;
}

} // namespace qv7
