// Our own description of wlr-layer-shell, version 4, as wayland-scanner made it into code: the interfaces'
// names and versions, their requests and events in the protocol's order (their order is their number on the
// wire) with the protocol's argument types, and the enum values a compositor reads.
#include <gtest/gtest.h>
#include <wayland-client.h>

#include <string>
#include <vector>

#include "win16/backend/wayland/layer_shell_protocol.h"

namespace {

// Compares the generated wl_interface tables with the protocol written out by hand, so a slip in
// the description fails here and not on the wire. The C tables are first turned into vectors of
// name and signature, which compare and print as whole lists: one expectation covers count, order
// and argument types. The interface an object argument refers to is not part of a signature, so it
// is checked apart through types.
struct Message {
    std::string name, signature;
};

// The strings are copied out of the C tables, so lists compare by content, not by pointer. With a
// count of 0 the table is not read.
std::vector<Message> Messages(const wl_message* messages, int count) {
    std::vector<Message> out;
    for (int i = 0; i < count; ++i) out.push_back({messages[i].name, messages[i].signature});
    return out;
}

bool operator==(const Message& a, const Message& b) { return a.name == b.name && a.signature == b.signature; }

// GoogleTest finds this by argument-dependent lookup; without it a mismatch would print the
// structs as raw bytes.
void PrintTo(const Message& m, std::ostream* os) { *os << m.name << "(" << m.signature << ")"; }

TEST(LayerShellProtocol, InterfacesAreTheProtocolsVersion4) {
    const wl_interface& shell = zwlr_layer_shell_v1_interface;
    EXPECT_STREQ(shell.name, "zwlr_layer_shell_v1");
    EXPECT_EQ(shell.version, 4);
    // "?o": an output that may be null; "3": since version 3.
    EXPECT_EQ(Messages(shell.methods, shell.method_count),
              (std::vector<Message>{{"get_layer_surface", "no?ous"}, {"destroy", "3"}}));
    EXPECT_EQ(shell.event_count, 0);
    // types has one entry per argument: in "no?ous", 0 is the new layer surface, 1 the wl_surface
    // and 2 the output that may be null.
    EXPECT_STREQ(shell.methods[0].types[0]->name, "zwlr_layer_surface_v1");
    EXPECT_STREQ(shell.methods[0].types[1]->name, "wl_surface");
    EXPECT_STREQ(shell.methods[0].types[2]->name, "wl_output");

    const wl_interface& surface = zwlr_layer_surface_v1_interface;
    EXPECT_STREQ(surface.name, "zwlr_layer_surface_v1");
    EXPECT_EQ(surface.version, 4);
    EXPECT_EQ(Messages(surface.methods, surface.method_count),
              (std::vector<Message>{{"set_size", "uu"},
                                    {"set_anchor", "u"},
                                    {"set_exclusive_zone", "i"},
                                    {"set_margin", "iiii"},
                                    {"set_keyboard_interactivity", "u"},
                                    {"get_popup", "o"},
                                    {"ack_configure", "u"},
                                    {"destroy", ""},
                                    {"set_layer", "2u"}}));
    // Index 5 is get_popup, counting from set_size at 0.
    EXPECT_STREQ(surface.methods[5].types[0]->name, "xdg_popup");
    EXPECT_EQ(Messages(surface.events, surface.event_count),
              (std::vector<Message>{{"configure", "uuu"}, {"closed", ""}}));
}

TEST(LayerShellProtocol, EnumValuesAreTheProtocols) {
    EXPECT_EQ(ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND, 0);
    EXPECT_EQ(ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM, 1);
    EXPECT_EQ(ZWLR_LAYER_SHELL_V1_LAYER_TOP, 2);
    EXPECT_EQ(ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, 3);
    EXPECT_EQ(ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE, 0);
    EXPECT_EQ(ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE, 1);
    EXPECT_EQ(ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND, 2);
    // The anchors are single bits, so that edges can be combined: all four give 1 + 2 + 4 + 8 =
    // 15.
    EXPECT_EQ(ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP, 1);
    EXPECT_EQ(ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM, 2);
    EXPECT_EQ(ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT, 4);
    EXPECT_EQ(ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT, 8);
    EXPECT_EQ(ZWLR_LAYER_SHELL_V1_ERROR_ALREADY_CONSTRUCTED, 2);
    EXPECT_EQ(ZWLR_LAYER_SURFACE_V1_ERROR_INVALID_KEYBOARD_INTERACTIVITY, 3);
}

}  // namespace
