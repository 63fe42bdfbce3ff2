#pragma once
// The document of the single-document window. The loaded report (its rows, sections and
// summary) lives in the application object, where every window reaches it, so the
// document itself carries no data; it is kept so the window, its document and its view
// stay the familiar trio that later windows are written against.

namespace qv7 {

class CQuorvana7Doc {
  public:
    CQuorvana7Doc() = default;
    CQuorvana7Doc(const CQuorvana7Doc&) = delete;
    CQuorvana7Doc& operator=(const CQuorvana7Doc&) = delete;
};

} // namespace qv7
