#!/usr/bin/env bash
# Counts the game's native routine variants (RECOMP_ROUTINE under recomp/)
# by how much of their routine they run:
#   whole     no path of the variant hands its routine to the interpreter;
#   prefix    native code first, then on some path a hand-over (RK_HAND_OVER,
#             RK_UNCOVERED, bridge_enter, bridge_scoped), including an entry
#             that hands over at once only in some cases;
#   at entry  the whole routine handed over at its entry (RK_ENTER_HAND_OVER,
#             or a prologue macro that does the same, as RK_ENTER_SCOPED).
# A hand-over counts where it is written: in the variant's body, in a macro
# of recomp/ the body uses, or in a helper the body calls (followed through
# helpers of helpers). A helper that opens a frame of its own (RK_ENTER,
# RK_ENTER_AS) is another routine when the caller has opened one already,
# and its hand-overs are not the caller's; when the caller opens none, the
# helper is the caller's body. Not counted as hand-overs: RK_WIDTH_GUARD
# (only when a callee returns at other widths), RK_ENTER_LISTED (only for
# a routine in the interpreter target list), RK_JMP_CALLEE / RK_JML_CALLEE
# (a tail jump into another routine, interpreted where it has no native
# variant) and calls of other routines.
# Usage: scripts/native_share.sh [recomp folder]   (prints the counts;
# NATIVE_SHARE_DEBUG=1 also lists every variant with its class on stderr)
set -euo pipefail
cd "$(dirname "$0")/.."
exec perl -e '
use strict; use warnings;
my $root = shift;
my @files;
sub walk { my $d = shift; opendir(my $h, $d) or die "$d: $!";
  for my $e (sort readdir $h) { next if $e =~ /^\./; my $p = "$d/$e";
    if (-d $p) { walk($p) } elsif ($p =~ /\.(cpp|h)$/) { push @files, $p } } }
walk($root);

my $HAND = qr/\b(?:RK_HAND_OVER|RK_UNCOVERED|bridge_enter|bridge_scoped|RK_ENTER_HAND_OVER)\b/;
my %exempt = map { $_ => 1 } qw(RK_WIDTH_GUARD RK_JMP_CALLEE RK_JML_CALLEE RK_ENTER_LISTED);
my $FRAME = qr/\b(?:RK_ENTER|RK_ENTER_AS|rk_enter)\s*\(/;

my (%src, %macro, %entry_macro);
for my $f (@files) {
  local $/; open(my $h, "<", $f) or die "$f: $!"; my $s = <$h>; close $h;
  $s =~ s{"(?:\\.|[^"\\\n])*"}{""}g;          # string contents
  $s =~ s{//[^\n]*}{}g; $s =~ s{/\*.*?\*/}{}gs;  # comments
  $src{$f} = $s;
  while ($s =~ /^[ \t]*#[ \t]*define[ \t]+(\w+)((?:[^\n]*\\\n)*[^\n]*)/mg) {
    my ($n, $b) = ($1, $2); next if $exempt{$n} || $b =~ /\binterp_target_listed\b/;
    $macro{$n} = $b;
  }
}
# Macros of recomp/ that hand over (directly or through another such macro).
my %hand_macro;
for (my $changed = 1; $changed; ) { $changed = 0;
  for my $n (keys %macro) { next if $hand_macro{$n};
    my $b = $macro{$n};
    my $hit = $b =~ $HAND;
    if (!$hit) { for my $m (keys %hand_macro) { if ($b =~ /\b\Q$m\E\b/) { $hit = 1; last } } }
    if ($hit) { $hand_macro{$n} = 1; $changed = 1;
      $entry_macro{$n} = 1 if $b =~ /\brk_prologue\b/ && $b !~ /\brk_block\b/; } } }
my $hand_tokens = join("|", map { quotemeta } (qw(RK_HAND_OVER RK_UNCOVERED bridge_enter bridge_scoped RK_ENTER_HAND_OVER), keys %hand_macro));
my $HANDX = qr/\b(?:$hand_tokens)\b/;
my $entry_tokens = join("|", map { quotemeta } ("RK_ENTER_HAND_OVER", keys %entry_macro));

# Functions at namespace level: name, file, body; RECOMP_ROUTINE bodies apart.
my (%fn_in_file, %fn_in_header, %fn_any, @variants);
for my $f (@files) {
  my $s = $src{$f}; my $len = length $s; my $i = 0; my $start = 0;
  while ($i < $len) {
    my $c = substr($s, $i, 1);
    if ($c eq ";" || $c eq "}") { $start = $i + 1; $i++; next }
    if ($c ne "{") { $i++; next }
    my $head = substr($s, $start, $i - $start);
    if ($head =~ /(?:\bnamespace\b[\w:\s]*|extern\s*""\s*)$/) { $start = $i + 1; $i++; next }
    my ($d, $j) = (1, $i + 1);
    while ($j < $len && $d) { my $ch = substr($s, $j, 1); $d++ if $ch eq "{"; $d-- if $ch eq "}"; $j++ }
    my $body = substr($s, $i + 1, $j - $i - 2);
    if ($head =~ /\bRECOMP_ROUTINE\s*\(\s*(\w+)\s*\)\s*$/) {
      push @variants, [$1, $f, $body];
    } elsif ($head =~ /(\w+)\s*\((?:[^()]|\([^()]*\))*\)\s*(?:const|noexcept|override|\s)*$/ && $head !~ /=\s*$/) {
      my $n = $1;
      unless ($n =~ /^(?:if|for|while|switch|return|sizeof)$/) {
        $fn_in_file{$f}{$n} = $body;
        $fn_in_header{$n} = $body if $f =~ /\.h$/;
        push @{$fn_any{$n}}, $body;
      }
    }
    $i = $j; $start = $j;
  }
}
my %is_variant = map { $_->[0] => 1 } @variants;

sub bodies_of { my ($f, $n) = @_;
  return ($fn_in_file{$f}{$n}) if exists $fn_in_file{$f}{$n};
  return ($fn_in_header{$n}) if exists $fn_in_header{$n};
  return @{$fn_any{$n} || []} }
# Does code with this body (in file f, framed or not) reach a hand-over of its own?
my %memo;
our $why = "";
my $WCHG = qr/\b(?:rk_rep|rk_sep|rk_plp|rk_xce|RK_WIDTH_GUARD|RK_JS\w*_WIDTHS)\b|\bflag_[mx]\s*=[^=]/;
# A hand-over under "if (<widths test>)" that the widths at entry rule out,
# while nothing before it can have changed them.
sub ruled_out { my ($before, $m, $x) = @_;
  return 0 unless defined $m && $before !~ $WCHG;
  return 0 unless $before =~ /\bif\s*\(((?:[^()]|\((?:[^()]|\([^()]*\))*\))*)\)\s*\{?\s*(?:return\s+)?$/;
  my $cond = $1;
  return 0 unless $cond =~ /flag_[mx]/ && $cond =~ /^(?:\s|cpu->flag_[mx]|[!&|=()01])*$/;
  $cond =~ s/cpu->flag_m/$m/g; $cond =~ s/cpu->flag_x/$x/g;
  my $v = eval $cond; return defined $v && !$v }
sub hands_over { my ($f, $body, $framed, $seen, $m, $x) = @_;
  while ($body =~ /($HANDX)/g) {
    my ($tok, $at) = ($1, $-[0]);
    next if ruled_out(substr($body, 0, $at), $m, $x);
    $why = join(">", sort keys %$seen) . ":" . $tok; pos($body) = undef; return 1 }
  $framed ||= $body =~ $FRAME;
  my %done;
  while ($body =~ /\b(\w+)\s*(?:<[^;(){}<>]*>)?\s*\(/g) {
    my ($n, $at) = ($1, $-[0]);
    next if $is_variant{$n} || $seen->{$n} || $done{$n}++;
    my $known = defined $m && substr($body, 0, $at) !~ $WCHG;
    for my $hb (bodies_of($f, $n)) {
      next if $framed && $hb =~ $FRAME;
      local $seen->{$n} = 1;
      if (hands_over($f, $hb, $framed, $seen, $known ? ($m, $x) : (undef, undef))) { pos($body) = undef; return 1 }
    } }
  return 0 }
sub entry_hand_over { my ($f, $body, $seen) = @_;
  return 1 if $body =~ /^\s*(?:$entry_tokens)\s*\(/;
  if ($body =~ /^\s*return\s+(\w+)\s*(?:<[^;]*>)?\s*\([^;]*\)\s*;\s*$/ && !$is_variant{$1} && !$seen->{$1}) {
    my $n = $1; local $seen->{$n} = 1;
    for my $hb (bodies_of($f, $n)) { return 1 if entry_hand_over($f, $hb, $seen) } }
  return 0 }

my %count = (whole => 0, prefix => 0, entry => 0);
my %kind;
for my $v (@variants) { my ($n, $f, $b) = @$v;
  my $k = entry_hand_over($f, $b, {}) ? "entry" : hands_over($f, $b, 0, {}, $n =~ /_M([01])X([01])$/ ? ($1, $2) : (undef, undef)) ? "prefix" : "whole";
  $count{$k}++; $kind{$n} = $k; print STDERR "$k $n $f $why\n" if $ENV{NATIVE_SHARE_DEBUG}; $why = "" }
my $total = @variants;
# The subsystem of each variant, from recomp/variants.txt.
my (%sub_of, %native_in, %subsystems);
if (open(my $h, "<", "$root/variants.txt")) {
  while (<$h>) { $sub_of{$2} = $1 if /^\s*(\d+):\s*(\w+)/ } close $h }
for my $v (@variants) { my $sub = $sub_of{$v->[0]} // "?";
  $subsystems{$sub} = 1; $native_in{$sub} = 1 if $kind{$v->[0]} ne "entry" }
die "no RECOMP_ROUTINE found under $root\n" unless $total;
printf "%d variants in %d subsystems; %d of them run native code\n", $total, scalar keys %subsystems,
  scalar keys %native_in;
printf "  run whole:                %5d  %5.1f%%\n", $count{whole}, 100 * $count{whole} / $total;
printf "  native prefix, hand-over: %5d  %5.1f%%\n", $count{prefix}, 100 * $count{prefix} / $total;
printf "  hand over at entry:       %5d  %5.1f%%\n", $count{entry}, 100 * $count{entry} / $total;
' "${1:-recomp}"
