#include "analysis/DataFileOpening.h"

#include "analysis/DocumentTexts.h"
#include "comm/CMLInstrument.h"
#include "comm/LinkTexts.h"
#include "common/DeferredPrompt.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "storage/DataFile.h"
#include "storage/Seal.h"

#include <future>
#include <system_error>

namespace qv7 {

namespace {

// The seal's verdict on the file at path, worked out on a thread of its own; an empty
// verdict at once when path is null (a file that is not sealed). Where no thread can be
// started, the seal is verified when the verdict is asked for.
std::future<SealResult> VerifySealAside(const std::string* path) {
    if (!path) {
        std::promise<SealResult> none;
        none.set_value(SealResult{});
        return none.get_future();
    }
    auto verify = [source = TextSource(*path)] { return VerifySeal(source); };
    try {
        return std::async(std::launch::async, verify);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, verify);
    }
}

} // namespace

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
    OpenCheck check = ReadDataFileHeader(path);
    if (!check.opened) {
        prompt.message(messages.unreadable, PromptIcon::Exclamation);
        return result;
    }
    // The seal's pass over the file and the listing's are independent: the seal is
    // verified on the other core meanwhile. What the listing tells is held back until the
    // checks have told theirs, so the user hears it all in the same order as ever.
    std::future<SealResult> seal = VerifySealAside(check.compliance.sealing ? &path : nullptr);
    DeferredPrompt listingPrompt(prompt);
    result.status = ListDataFile(document, path, listingPrompt);
    TellDataFileChecks(check, seal.get(), prompt);
    if (!messages.notHistory.empty() && check.kind != FileKind::History)
        prompt.message(messages.notHistory, PromptIcon::Exclamation);
    bool recognized = true;
    CMLInstrument::FromModelText(check.header.model, &recognized);
    if (!recognized)
        prompt.message(messages.unknownModel, PromptIcon::Stop);
    listingPrompt.passOn();
    if (result.status != DocumentStatus::Ok) {
        document.Clear();
        return result;
    }
    result.identity = TitleInstrumentOf(check);
    result.kind = check.kind;
    return result;
}

} // namespace qv7
