/*
 * Connects the calibration controller to Qt dialogs and message boxes. open runs the password
 * entry and then shows the type dialog, whose choice returns through startChoice. startChoice
 * handles serial number and defaults at once and otherwise hands a sequence to the controller with
 * this object as its operator. During the sequence the controller calls the operator methods to
 * ask questions and drive the progress dialog, and progressClose brings the type dialog back. The
 * ask members hold each question as a replaceable function, so it can be answered without a
 * person.
 */
#include "config/CalibrationWindows.h"

#include "common/Prompt.h"
#include "common/QtText.h"
#include "config/CCalibrationProgressDlg.h"
#include "config/CInserUserRH_Dlg.h"
#include "config/CSelCalibTypeDlg.h"
#include "config/CSetSerialNum.h"
#include "config/CalibrationTexts.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qv7 {

CalibrationWindows::CalibrationWindows(CalibrationController& controller, Prompt& prompt,
                                       QWidget* parent)
    : controller_(controller), prompt_(prompt), parent_(parent),
      typeDialog_(new CSelCalibTypeDlg(parent)) {
    // The type dialog's OK reaches startChoice through this callback, set once for the dialog's
    // whole life.
    typeDialog_->chosen = [this](int choice) { startChoice(choice); };
    // Cancel gives no value at all, which is told apart from an empty password.
    askPassword = [this]() -> std::optional<std::string> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent_, ToQString(texts::kSelectCalibrationTitle),
                                  ToQString(texts::kInsertPassword), QLineEdit::Password, {}, &ok);
        if (!ok)
            return std::nullopt;
        return FromQString(text);
    };
    askHumidityStep = [this]() -> std::optional<int> {
        QMessageBox box(QMessageBox::Question, ToQString(texts::kRhChoiceTitle),
                        ToQString(texts::kRhChoiceTitle), QMessageBox::Cancel, parent_);
        QPushButton* at33 = box.addButton(QStringLiteral("33%"), QMessageBox::AcceptRole);
        QPushButton* at75 = box.addButton(QStringLiteral("75%"), QMessageBox::AcceptRole);
        box.exec();
        if (box.clickedButton() == at33)
            return kHumidity33;
        if (box.clickedButton() == at75)
            return kHumidity75;
        // Cancel or closing the box answers nothing.
        return std::nullopt;
    };
    // nominal is the RH of the chosen step; the dialog returns the value the technician entered.
    askAppliedHumidity = [this](double nominal) -> std::optional<double> {
        CInserUserRH_Dlg dialog(nominal, parent_);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.value();
    };
    // Only an accepted dialog passes the serial number and clock to the controller; the returned
    // bool tells which happened.
    askSerialNumber = [this] {
        CSetSerialNum dialog(prompt_, parent_);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        controller_.setSerialNumber(dialog.serialNumber(), dialog.clock());
        return true;
    };
}

CalibrationWindows::~CalibrationWindows() = default;

void CalibrationWindows::open() {
    // Opening again while a sequence runs does nothing.
    if (controller_.calibrating())
        return;
    // Any entry result other than Opened leaves the type dialog closed.
    if (controller_.enter(askPassword) != CalibrationController::Entry::Opened)
        return;
    offerNext();
}

void CalibrationWindows::offerNext() {
    typeDialog_->offer(controller_.choices(), controller_.type());
    typeDialog_->show();
    typeDialog_->raise();
}

void CalibrationWindows::startChoice(int choice) {
    // The mapping from the dialog's index to a calibration type takes the model into account.
    const int type = CalibrationTypeOf(choice, controller_.model());
    controller_.setType(type);
    switch (type) {
    case kCalSerialNumber:
        // These two cases finish at once and start no sequence, so the type dialog is offered
        // again straight away; askSerialNumber's result is not used here.
        askSerialNumber();
        offerNext();
        break;
    case kCalDefaults:
        controller_.loadDefaults();
        offerNext();
        break;
    default:
        // If the controller does not start, the type dialog comes back now; if it does start,
        // progressClose brings it back at the end.
        if (!controller_.start(type, *this))
            offerNext();
        break;
    }
}

// The message is only shown and the answer is always true, so the step goes on once the message is
// dismissed.
bool CalibrationWindows::confirmReference(const std::string& message) {
    prompt_.message(message, PromptIcon::Information);
    return true;
}

std::optional<int> CalibrationWindows::chooseHumidityStep() {
    const auto step = askHumidityStep();
    // Kept so that appliedHumidity later proposes this step's nominal value; a cancelled choice
    // keeps the earlier step.
    if (step)
        humidityStep_ = *step;
    return step;
}

std::optional<double> CalibrationWindows::appliedHumidity() {
    // Any step other than 75% proposes 33.0.
    return askAppliedHumidity(humidityStep_ == kHumidity75 ? 75.0 : 33.0);
}

void CalibrationWindows::progressShow() {
    // Made on the first sequence and reused afterwards, so its callbacks are wired only once.
    if (!progress_) {
        progress_ = new CCalibrationProgressDlg(parent_);
        progress_->confirmExit = [this] {
            return prompt_.askYesNo(texts::kConfirmCalibrationExit,
                                    texts::kCalibrationProgressTitle);
        };
        progress_->cancelled = [this] { controller_.cancel(); };
    }
    // Cleared on every show, so a new sequence does not display the previous one's readings,
    // caption or count.
    progress_->setReadings({}, {}, {});
    progress_->setCaption({});
    progress_->setReadingsTaken(0);
    progress_->show();
}

void CalibrationWindows::progressReadings(const std::string& internal, const std::string& external,
                                          const std::string& humidity) {
    if (progress_)
        progress_->setReadings(ToQString(internal), ToQString(external), ToQString(humidity));
}

void CalibrationWindows::progressCaption(const std::string& caption) {
    if (progress_)
        progress_->setCaption(ToQString(caption));
}

void CalibrationWindows::progressBar(int readings) {
    if (progress_)
        progress_->setReadingsTaken(readings);
}

// Only hidden, never deleted, so the next progressShow reuses the same dialog.
void CalibrationWindows::progressClose() {
    if (progress_)
        progress_->hide();
    // The type dialog comes back with the next step preselected.
    offerNext();
}

} // namespace qv7
