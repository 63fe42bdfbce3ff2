#pragma once
// The plotting panel: draws the series, tells where the mouse is, lets the user drag the
// zoom rectangle while the zoom tool is active, and offers the graph's commands on the
// right mouse button.

#include <QRect>
#include <QWidget>

#include <optional>

class QMenu;

namespace qv7 {

struct CGraphScene;

// Command ids of the panel's context menu.
enum CGraphCommand : int {
    kGraphCmdPointMarks = 4097,
    kGraphCmdAxis = 4100,
    kGraphCmdZoomTool = 4101,
    kGraphCmdZoomIn = 4102,
    kGraphCmdZoomOut = 4103,
    kGraphCmdFitWidth = 4104,
    kGraphCmdFitHeight = 4105,
    kGraphCmdFitPage = 4106,
    kGraphCmdPoints = 4107,
    kGraphCmdTimeFormat = 4109,
    kGraphCmdFitValidData = 4110,
};

inline constexpr char kGraphFitValidDataText[] = "Fit to valid data";

constexpr int kGraphPanelId = 11001;

// What the menu shows checked or enabled.
struct CGraphMenuState {
    bool pointMarks = false;
    bool axes = true;
    bool zoomTool = false;
    bool pointsBar = false;
    bool fitToValidData = true;
};

class CGraphPanel : public QWidget {
    Q_OBJECT
  public:
    CGraphPanel(CGraphScene& scene, QWidget* parent);

    // Fills menu with the graph's commands; each action carries its command id as data.
    static void BuildContextMenu(QMenu& menu, const CGraphMenuState& state);

    void SetMenuState(const CGraphMenuState& state) { state_ = state; }
    // The rectangle dragged with the zoom tool, if any.
    std::optional<QRect> ZoomRect() const;
    void ClearZoomRect();

  signals:
    void command(int id);
    void mouseAt(QPoint position);
    // The mouse alone zooms: a rectangle dragged outside the zoom tool, the wheel turned
    // by steps (positive towards the user's data) at a point, a double-click for the whole.
    void rectangleDragged(QRect rect);
    void wheelTurned(QPoint at, double steps);
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    CGraphScene& scene_;
    CGraphMenuState state_;
    std::optional<QPoint> dragFrom_;
};

} // namespace qv7
