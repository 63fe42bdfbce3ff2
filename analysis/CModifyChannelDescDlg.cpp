/*
 * Lets the user edit one description per channel. descriptions_ starts as the channel names, the
 * combo picks a channel and the edit holds its text. The text is written back to descriptions_
 * only when another channel is chosen or OK is pressed, through storeShown(), which refuses an
 * empty text with a prompt. shown_ is the index whose text the edit holds.
 */
#include "analysis/CModifyChannelDescDlg.h"

#include "common/QtText.h"
#include "common/Prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Change Channel Description";
constexpr char kSelectChannel[] = "Select Channel";
constexpr char kChannelDescription[] = "Channel Description";
} // namespace

CModifyChannelDescDlg::CModifyChannelDescDlg(std::vector<std::string> channelNames, Prompt& prompt,
                                             QWidget* parent)
    : QDialog(parent), descriptions_(std::move(channelNames)), prompt_(prompt) {
    setWindowTitle(QString::fromLatin1(kTitle));
    combo_ = new QComboBox(this);
    for (const auto& name : descriptions_)
        combo_->addItem(ToQString(name));
    edit_ = new QLineEdit(this);
    // shown_ starts at 0, so the edit starts with the first channel's text.
    if (!descriptions_.empty())
        edit_->setText(ToQString(descriptions_.front()));
    connect(combo_, &QComboBox::currentIndexChanged, this, &CModifyChannelDescDlg::channelChosen);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CModifyChannelDescDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QString::fromLatin1(kSelectChannel), combo_);
    form->addRow(QString::fromLatin1(kChannelDescription), edit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

bool CModifyChannelDescDlg::storeShown() {
    // When no channel is shown, as with an empty list or the -1 index of a cleared combo, there is
    // nothing to store and nothing blocks.
    if (shown_ < 0 || shown_ >= static_cast<int>(descriptions_.size()))
        return true;
    const std::string text = FromQString(edit_->text());
    if (text.empty()) {
        prompt_.message(kInsertChannelDescription, PromptIcon::Exclamation);
        return false;
    }
    descriptions_[static_cast<std::size_t>(shown_)] = text;
    return true;
}

void CModifyChannelDescDlg::channelChosen(int index) {
    if (!storeShown()) {
        // The channel with the empty text stays shown until it has one.
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(shown_);
        edit_->setFocus();
        return;
    }
    // The edit switches to the new channel only after the old text was stored.
    shown_ = index;
    if (index >= 0 && index < static_cast<int>(descriptions_.size()))
        edit_->setText(ToQString(descriptions_[static_cast<std::size_t>(index)]));
}

void CModifyChannelDescDlg::accept() {
    if (storeShown())
        QDialog::accept();
}

} // namespace qv7
