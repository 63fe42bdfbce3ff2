/*
 * Edits a LimitFilterSetup in place through a temperature group and a humidity group of checkboxes
 * and threshold edits. The constructor builds both groups and loads the temperature group from the
 * channel temperatureFilterChannel picks and the humidity group from filters[1]. Every checkbox
 * change ends in follow, which recomputes the checked and enabled states. probeChosen saves the
 * temperature group to one probe's filter before loading the other. accept hands both groups to
 * ConfirmFilterSetup and stays open when it refuses.
 */
#include "analysis/CSelectFilterDlg.h"

#include "analysis/FilterDialogTexts.h"
#include "analysis/NumberEntryEdit.h"
#include "common/Prompt.h"
#include "common/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv7 {

namespace {

inline constexpr char kTitle[] = "Select Filter";
inline constexpr char kEnable[] = "Enable Filter";
inline constexpr char kProbeCombo[] = "Select Temp Channel";

} // namespace

CSelectFilterDlg::CSelectFilterDlg(LimitFilterSetup& setup, int layoutType, Prompt& prompt,
                                   QWidget* parent)
    : QDialog(parent), setup_(setup), layoutType_(layoutType), prompt_(prompt) {
    setWindowTitle(QString::fromLatin1(kTitle));
    // Layouts 1 and 4 title the groups as internal and external probes; every other layout titles
    // them temperature and humidity.
    const bool twoProbes = layoutType == 1 || layoutType == 4;
    temperature_ =
        buildGroup(QString::fromLatin1(twoProbes ? kInternalGroupText : kTemperatureGroupText));
    humidity_ =
        buildGroup(QString::fromLatin1(twoProbes ? kExternalGroupText : kHumidityGroupText));

    combo_ = new QComboBox(this);
    combo_->setToolTip(QString::fromLatin1(kProbeCombo));
    combo_->addItems(
        {QString::fromLatin1(kInternalGroupText), QString::fromLatin1(kExternalGroupText)});
    // probe_ 0 is the internal probe and 1 the external, matching the order of the combo's items.
    probe_ = setup.externalTemperature(layoutType) ? 1 : 0;
    combo_->setCurrentIndex(probe_);
    // The connection is made after the index is set, so the initial selection does not run
    // probeChosen.
    connect(combo_, &QComboBox::currentIndexChanged, this, &CSelectFilterDlg::probeChosen);
    // This cast depends on buildGroup installing a QFormLayout on each group box.
    static_cast<QFormLayout*>(temperature_.box->layout())
        ->addRow(QString::fromLatin1(kProbeCombo), combo_);

    load(temperature_, setup.filters[setup.temperatureFilterChannel(layoutType)],
         setup.temperatureEnabled);
    load(humidity_, setup.filters[1], setup.humidityEnabled);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectFilterDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSelectFilterDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(temperature_.box);
    layout->addWidget(humidity_.box);
    layout->addWidget(buttons);
    // Applies the rules to the values just loaded, before the dialog is first shown.
    follow();
}

CSelectFilterDlg::Group CSelectFilterDlg::buildGroup(const QString& title) {
    Group g;
    g.box = new QGroupBox(title, this);
    g.enable = new QCheckBox(QString::fromLatin1(kEnable), g.box);
    g.high = new QCheckBox(QString::fromLatin1(kHighFilterText), g.box);
    g.low = new QCheckBox(QString::fromLatin1(kLowFilterText), g.box);
    g.window = new QCheckBox(QString::fromLatin1(kWindowFilterText), g.box);
    g.highEdit = new QLineEdit(g.box);
    g.lowEdit = new QLineEdit(g.box);
    auto* form = new QFormLayout(g.box);
    form->addRow(g.enable);
    form->addRow(g.high);
    form->addRow(g.low);
    form->addRow(g.window);
    form->addRow(QStringLiteral("High"), g.highEdit);
    form->addRow(QStringLiteral("Low"), g.lowEdit);
    for (QLineEdit* edit : {g.highEdit, g.lowEdit})
        WatchNumberEntry(edit, prompt_, kFilterInvalidCharacter);
    // toggled also fires on setChecked, so load's change to the enable box already runs follow.
    connect(g.enable, &QCheckBox::toggled, this, [this] { follow(); });
    // Window excludes High and Low; High and Low go together.
    connect(g.window, &QCheckBox::clicked, this, [this, g](bool on) {
        if (on) {
            g.high->setChecked(false);
            g.low->setChecked(false);
        }
        follow();
    });
    for (QCheckBox* check : {g.high, g.low})
        connect(check, &QCheckBox::clicked, this, [this, g](bool on) {
            if (on)
                g.window->setChecked(false);
            follow();
        });
    return g;
}

void CSelectFilterDlg::load(Group& group, const CDataFilter& filter, bool enabled) {
    group.enable->setChecked(enabled);
    group.high->setChecked(filter.high);
    group.low->setChecked(filter.low);
    group.window->setChecked(filter.window);
    group.highEdit->setText(ToQString(filter.highThreshold));
    group.lowEdit->setText(ToQString(filter.lowThreshold));
}

FilterGroupEntry CSelectFilterDlg::entryOf(const Group& group) const {
    return {group.enable->isChecked(),
            group.high->isChecked(),
            group.low->isChecked(),
            group.window->isChecked(),
            FromQString(group.highEdit->text()),
            FromQString(group.lowEdit->text())};
}

void CSelectFilterDlg::follow() {
    // When both groups are enabled, each one is forced to a window and its High and Low boxes are
    // disabled.
    const bool both = temperature_.enable->isChecked() && humidity_.enable->isChecked();
    for (Group* g : {&temperature_, &humidity_}) {
        const bool on = g->enable->isChecked();
        if (on && both) {
            g->high->setChecked(false);
            g->low->setChecked(false);
            g->window->setChecked(true);
        }
        g->high->setEnabled(on && !both);
        g->low->setEnabled(on && !both);
        g->window->setEnabled(on);
        const bool window = g->window->isChecked();
        // An edit is enabled only when a condition that uses it is checked; a window uses both
        // edits. For example, a group with only High checked enables the high edit alone.
        g->highEdit->setEnabled(on && (g->high->isChecked() || window));
        g->lowEdit->setEnabled(on && (g->low->isChecked() || window));
    }
    // The probe combo works only on the three-channel layout, and only while the temperature group
    // is enabled.
    combo_->setEnabled(layoutType_ == kThreeChannelLayout && temperature_.enable->isChecked());
}

void CSelectFilterDlg::probeChosen(int index) {
    // Each probe keeps its own filter: what was set up for the one shown is kept.
    setup_.filters[probe_ == 1 ? 2 : 0] = FilterOfEntry(entryOf(temperature_));
    probe_ = index;
    // The enable box keeps its current state; only the conditions and thresholds come from the
    // newly chosen probe's filter.
    load(temperature_, setup_.filters[probe_ == 1 ? 2 : 0], temperature_.enable->isChecked());
    follow();
}

void CSelectFilterDlg::accept() {
    // probe_ tells ConfirmFilterSetup which temperature probe the first group holds. On refusal a
    // stop message is shown and the dialog stays open.
    if (!ConfirmFilterSetup(setup_, entryOf(temperature_), entryOf(humidity_), layoutType_,
                            probe_)) {
        prompt_.message(kWrongIntervalRange, PromptIcon::Stop);
        return;
    }
    QDialog::accept();
}

void CSelectFilterDlg::keyPressEvent(QKeyEvent* event) {
    // Return and Enter are swallowed so the default button does not accept the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace qv7
