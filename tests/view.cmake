# The table view's parts: core logic, and its widgets on Qt's offscreen platform.
add_executable(qv7_view_tests DataViewTest.cpp)
target_link_libraries(qv7_view_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
target_include_directories(qv7_view_tests PRIVATE ${PROJECT_SOURCE_DIR})
gtest_discover_tests(qv7_view_tests DISCOVERY_TIMEOUT 60)

find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_view_widget_tests DataViewWidgetTest.cpp GuiTestMain.cpp)
target_link_libraries(qv7_view_widget_tests PRIVATE qv7qt Qt6::Test GTest::gtest)
gtest_discover_tests(qv7_view_widget_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The printout's pages drawn into a PDF writer, and the export and print dialogs.
add_executable(qv7_print_tests PrintPagesTest.cpp ExportDialogsTest.cpp GuiTestMain.cpp)
target_link_libraries(qv7_print_tests PRIVATE qv7qt GTest::gtest)
gtest_discover_tests(qv7_print_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
