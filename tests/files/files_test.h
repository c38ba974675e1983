#pragma once

#include <QObject>

// Data memory files: choosing the form by name, the raw binary and Intel HEX readers and
// writers, saving and loading real files, and files exchanged with other tools.
class FilesTest : public QObject {
    Q_OBJECT

private slots:
    // Naming rules (format_tests.cpp)
    void kindForOpeningByName_data();
    void kindForOpeningByName();
    void saveAsTargetByFilter_data();
    void saveAsTargetByFilter();
    void kindForSavingByName_data();
    void kindForSavingByName();

    // Readers and writers on bytes (format_tests.cpp)
    void rawReaderStoresLeadingBytes_data();
    void rawReaderStoresLeadingBytes();
    void hexReaderRecords_data();
    void hexReaderRecords();
    void hexReaderProgressFollowsRecords();
    void characterCellOfLoadedByte_data();
    void characterCellOfLoadedByte();
    void hexWriterAllFFChecksums();
    void hexWriterKeepsPairCase();
    void roundTripThroughBytes_data();
    void roundTripThroughBytes();
    void loadReportsCoverage_data();
    void loadReportsCoverage();
    void looksLikeIntelHexText_data();
    void looksLikeIntelHexText();

    // Files on disk (file_io_tests.cpp)
    void saveAndLoadFiles_data();
    void saveAndLoadFiles();
    void loadUnreadableFile_data();
    void loadUnreadableFile();
    void saveReplacesOldContents_data();
    void saveReplacesOldContents();
    void saveCannotCreate_data();
    void saveCannotCreate();
    void saveCannotWriteKeepsOldFile_data();
    void saveCannotWriteKeepsOldFile();
    void saveInTwoSteps();
    void hexReaderLongLinesAndChunkEdges_data();
    void hexReaderLongLinesAndChunkEdges();

    // Devices, FIFOs, sockets and links (special_file_tests.cpp)
    void saveKeepsWhatTheTargetIs_data();
    void saveKeepsWhatTheTargetIs();
    void loadFromStreams_data();
    void loadFromStreams();

    // Other tools (interop_tests.cpp)
    void ourHexMatchesObjcopy();
    void toolsReadOurHex_data();
    void toolsReadOurHex();
    void weReadToolsHex_data();
    void weReadToolsHex();
};
