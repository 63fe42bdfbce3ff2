# The graph: the model, the building of a report's graph, and the window drawn offscreen.
add_executable(qv7_graph_tests
    GraphBuilderTest.cpp
    GraphModelTest.cpp
)
target_link_libraries(qv7_graph_tests PRIVATE qv7core GTest::gtest GTest::gtest_main)
gtest_discover_tests(qv7_graph_tests DISCOVERY_TIMEOUT 60)
