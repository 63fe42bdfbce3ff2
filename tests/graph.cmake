# The graph: the model, the building of a report's graph, and the window drawn offscreen.
add_executable(qv7_graph_tests
    GraphBuilderTest.cpp
    GraphModelTest.cpp
    TimeRulerLabelsTest.cpp
)
target_link_libraries(qv7_graph_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_graph_tests DISCOVERY_TIMEOUT 60)

find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(qv7_graph_widget_tests
    GraphWidgetTest.cpp
    GuiTestMain.cpp
)
target_link_libraries(qv7_graph_widget_tests PRIVATE qv7qt Qt6::Test GTest::gtest)
gtest_discover_tests(qv7_graph_widget_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
