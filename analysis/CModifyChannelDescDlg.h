#pragma once
// "Change Channel Description": one description per channel, chosen in a combo box and
// typed in an edit. Every channel keeps a description: an empty one is refused.

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace qv7 {

class Prompt;

inline constexpr char kInsertChannelDescription[] = "Insert Channel description.";

class CModifyChannelDescDlg : public QDialog {
    Q_OBJECT

  public:
    // channelNames: the instrument's channel names (Windows-1252), the starting
    // descriptions.
    CModifyChannelDescDlg(std::vector<std::string> channelNames, Prompt& prompt,
                          QWidget* parent = nullptr);

    // The descriptions after OK, one per channel.
    const std::vector<std::string>& descriptions() const { return descriptions_; }

    QComboBox* channelCombo() const { return combo_; }
    QLineEdit* descriptionEdit() const { return edit_; }

    // Refuses to close while the shown description is empty.
    void accept() override;

  private:
    // Keeps the edited text for the channel shown; false (told) when it is empty.
    bool storeShown();
    void channelChosen(int index);

    std::vector<std::string> descriptions_;
    Prompt& prompt_;
    QComboBox* combo_;
    QLineEdit* edit_;
    int shown_ = 0;
};

} // namespace qv7
