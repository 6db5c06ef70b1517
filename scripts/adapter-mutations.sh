#!/usr/bin/env bash
# Whether the ad network adapters' tests catch the faults an adapter is likely to have. Each mutant puts one
# small fault into one adapter's source, in a scratch copy of the working tree (build/mutants/tree, the
# tree itself is never touched); ads_tests is rebuilt there and its adapter tests run. A mutant is caught
# when they fail. Prints a line per mutant and the score, e.g. "14/15 caught", and leaves the names of the
# tests that caught a mutant in build/mutants/tree/caught-<mutant>.txt; exits 1 when a mutant did not
# apply or did not build, or when the unmutated tests fail.
# Usage: scripts/adapter-mutations.sh [mutant-name...]   (default: every mutant)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scratch=$root/build/mutants/tree
jobs=4
tests='*AdNetwork*:*AdapterContract*:*WaterfallFill*'

a=ads/networks/AdNetworkA.cpp
f=ads/networks/AdNetworkF.cpp
u=ads/networks/AdNetworkU.cpp

names=()
files=()
functions=()
froms=()
tos=()
whats=()
# mutant NAME FILE FUNCTION FROM TO WHAT: in FILE's function that starts with FUNCTION, the text FROM (once
# there; \n for line ends) becomes TO.
mutant() {
  names+=("$1")
  files+=("$2")
  functions+=("$3")
  froms+=("$4")
  tos+=("$5")
  whats+=("$6")
}

# Network F and U have no density scale of their own (their SDKs size the banner view), so their "e" is
# the nearest fault: the banner strip sized by the measured form instead of the network's fixed height.
# Network U's show calls answer nothing themselves: its refused show is a failed finish, its reload the one
# after that finish, and it keeps no guard against repeated answers, so its "c" is a finish completing twice.
mutant a-reload-A "$a" 'bool AdNetworkA::ShowInterstitial(' '    RequestInterstitial();\n' '' \
  'an interstitial show that finds nothing ready loads nothing'
mutant b-refused-A "$a" 'bool AdNetworkA::ShowInterstitial(' 'ad != nullptr && ad->Show()' \
  'ad != nullptr && (ad->Show() || true)' 'an interstitial show the SDK refuses is taken as shown'
mutant c-twice-A "$a" 'void AdNetworkA::OnBannerLoaded(' '    if (!m_bannerLoading[view]) {\n        return;\n    }\n' \
  '' 'a banner load answered twice completes its request twice'
mutant d-handon-A "$a" 'bool AdNetworkA::ShowRewardedVideo(' \
  '    HandOn(task, m_rewardedTask, m_rewardedOnScreen);\n' '' \
  'a rewarded show that fails does not hand its request on'
mutant e-scale-A "$a" 'void AdNetworkA::OnBannerLoaded(' 'kBannerHeightTrim * scale' 'kBannerHeightTrim' \
  "the banner height's trim ignores the density scale"
mutant a-reload-F "$f" 'bool AdNetworkF::ShowInterstitial(' '    LoadInterstitial();\n' '' \
  'an interstitial show that finds nothing valid loads nothing'
mutant b-refused-F "$f" 'bool AdNetworkF::ShowInterstitial(' 'valid && ad->Show()' \
  'valid && (ad->Show() || true)' 'an interstitial show the SDK refuses is taken as shown'
mutant c-twice-F "$f" 'void AdNetworkF::OnBannerLoaded(' \
  '    if (banner.answer != BannerAnswer::None) {\n        return;\n    }\n' '' \
  'a banner load answered twice completes its request twice'
mutant d-handon-F "$f" 'bool AdNetworkF::ShowInterstitial(' \
  '    HandOn(task, m_interstitialTask, m_interstitialOnScreen);\n' '' \
  'an interstitial show that fails does not hand its request on'
mutant e-scale-F "$f" 'void AdNetworkF::OnBannerLoaded(' 'layout->ResetSize(kBannerStripHeight)' \
  'layout->ResetSize()' "the banner strip is sized by the measured form, not network F's fixed height"
mutant a-reload-U "$u" 'void AdNetworkU::OnAdsDidFinish(' \
  '        m_interstitialOnScreen.reset();\n        LoadOf(placementId).Load();\n' \
  '        m_interstitialOnScreen.reset();\n        if (result != services::NetworkUShowResult::Failed) {\n            LoadOf(placementId).Load();\n        }\n' \
  'the video placement is not loaded again after a failed show'
mutant b-refused-U "$u" 'void ServeOrHandOn(' '        task->ReqNextAd();\n' \
  '        task->OnAdCompletedSuccess(Advertiser::NetworkU);\n' \
  'a banner or interstitial show that failed is reported as served'
mutant c-twice-U "$u" 'void AdNetworkU::OnRewardedFinished(' \
  '            break;\n        case services::NetworkUShowResult::Finished:' \
  '            [[fallthrough]];\n        case services::NetworkUShowResult::Finished:' \
  'a skipped rewarded video completes its request again, as finished'
mutant d-handon-U "$u" 'bool AdNetworkU::ShowInterstitial(' \
  '        HandOn(task, m_interstitialTask, m_interstitialOnScreen);\n' '' \
  'a full-screen show of an unready placement does not hand its request on'
mutant e-scale-U "$u" 'bool AdNetworkU::ShowBanner(' 'layout->ResetSize(kBannerStripForm)' 'layout->ResetSize()' \
  "the banner strip is sized by the measured form, not network U's fixed height"


# The scratch tree follows the working tree's files (tracked and untracked, not ignored); a file is copied
# only when it differs, so that the scratch build stays incremental.
sync_scratch() {
  mkdir -p "$scratch"
  local list
  list=$(mktemp)
  git ls-files -z --cached --others --exclude-standard | sort -z >"$list"
  while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    if ! cmp -s "$file" "$scratch/$file"; then
      mkdir -p "$(dirname "$scratch/$file")"
      cp "$file" "$scratch/$file"
    fi
  done <"$list"
  (cd "$scratch" && find . -path ./build -prune -o -type f -printf '%P\0' | sort -z) |
    comm -z -13 "$list" - | (cd "$scratch" && xargs -0 -r rm -f)
  rm -f "$list"
}

build() {
  (cd "$scratch" && cmake --preset dev >/dev/null && cmake --build --preset dev -j "$jobs" --target ads_tests) \
    >"$scratch/build.log" 2>&1
}

# The adapter tests' failures, one "[  FAILED  ]" line each; empty when they pass.
failures() {
  (cd "$scratch" && timeout 900 ./build/dev/tests/ads_tests --gtest_filter="$tests" --gtest_brief=1) \
    >"$scratch/tests.log" 2>&1 || true
  if grep -q '^\[  PASSED  \]' "$scratch/tests.log" && ! grep -q '^\[  FAILED  \]' "$scratch/tests.log"; then
    return
  fi
  grep '^\[  FAILED  \] [^0-9]' "$scratch/tests.log" | sort -u || echo "[  FAILED  ] the test run ended early"
}

# Applies one mutant to the scratch copy of its file; fails unless its text occurs exactly once in the
# function.
apply() {
  local file=$1 function=$2 from=$3 to=$4
  FUNCTION=$function FROM=$from TO=$to perl -0777 -i -pe '
    my ($head, $from, $to) = @ENV{qw(FUNCTION FROM TO)};
    s/\\n/\n/g for $from, $to;
    $::count = 0;
    s{(^\Q$head\E(?:(?!\n\}\n).)*\n\}\n)}{
      my $body = $1;
      $::count = () = $body =~ /\Q$from\E/g;
      $body =~ s/\Q$from\E/$to/;
      $body
    }mse;
    END { $? = $::count == 1 ? 0 : 3 }
  ' "$scratch/$file"
}

selected=("$@")
wanted() {
  [ ${#selected[@]} -eq 0 ] && return 0
  local name
  for name in "${selected[@]}"; do
    [ "$name" = "$1" ] && return 0
  done
  return 1
}

sync_scratch
build || { echo "adapter-mutations: the unmutated tree does not build, see $scratch/build.log"; exit 1; }
unmutated=$(failures)
if [ -n "$unmutated" ]; then
  echo "adapter-mutations: the adapter tests fail without a mutant:"
  echo "$unmutated"
  exit 1
fi

total=0
caught=0
broken=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  file=${files[$i]}
  wanted "$name" || continue
  total=$((total + 1))
  cp "$scratch/$file" "$scratch/$file.unmutated"
  if ! apply "$file" "${functions[$i]}" "${froms[$i]}" "${tos[$i]}"; then
    echo "$name: did not apply (its text is not once in ${functions[$i]})"
    broken=$((broken + 1))
  elif ! build; then
    echo "$name: did not build, see $scratch/build-$name.log"
    cp "$scratch/build.log" "$scratch/build-$name.log"
    broken=$((broken + 1))
  else
    failed=$(failures)
    if [ -n "$failed" ]; then
      caught=$((caught + 1))
      # The failing tests' names, kept for a look at which tests catch what.
      sed -E 's/^\[  FAILED  \] ([^ ,]+).*/\1/' <<<"$failed" >"$scratch/caught-$name.txt"
      count=$(wc -l <"$scratch/caught-$name.txt")
      echo "$name: caught by $count test$([ "$count" -eq 1 ] || echo s), first $(head -n 1 "$scratch/caught-$name.txt"): ${whats[$i]}"
    else
      echo "$name: survived: ${whats[$i]}"
    fi
  fi
  # A copy, not a move: the restored file is newer than the mutant's objects, so the next build redoes it.
  cp "$scratch/$file.unmutated" "$scratch/$file"
  rm "$scratch/$file.unmutated"
done

echo "$caught/$total caught"
[ "$broken" -eq 0 ]
