; The mixer's bench chain for the comparison in `./dev bench`: twelve looping files summed, then a
; state-variable low-pass at 2 kHz, a flanger, a stereo reverb, a 0.375 s echo and a ceiling.
; The bench runs it with SSDIR set to the folder of the loops and LEN to the seconds to render.
<CsoundSynthesizer>
<CsOptions>
-n -d -m0
</CsOptions>
<CsInstruments>
sr = 48000
ksmps = 256
nchnls = 2
0dbfs = 1

gaL init 0
gaR init 0

; One loop, read whole into a table first as the mixer holds its samples, wrapped at its end, onto the bus.
instr 1
  aL, aR loscil 1, 1, p4, 1, 1, 0, nsamp(p4)
  gaL = gaL + aL
  gaR = gaR + aR
endin

instr 2
  aL, aHL, aBL svfilter gaL, 2000, 1
  aR, aHR, aBR svfilter gaR, 2000, 1
  ; The two sides sweep a quarter turn apart.
  aSweepL oscili 0.0015, 0.3, -1, 0
  aSweepR oscili 0.0015, 0.3, -1, 0.25
  aFL flanger aL, aSweepL + 0.002, 0.5, 0.01
  aFR flanger aR, aSweepR + 0.002, 0.5, 0.01
  aL = 0.6 * (aL + aFL)
  aR = 0.6 * (aR + aFR)
  aWL, aWR reverbsc aL, aR, 0.85, 12000
  aL = 0.75 * aL + 0.3 * aWL
  aR = 0.75 * aR + 0.3 * aWR
  aEL delayr 0.375
      delayw aL + 0.5 * aEL
  aER delayr 0.375
      delayw aR + 0.5 * aER
  aL clip aL + 0.6 * aEL, 0, 0.97
  aR clip aR + 0.6 * aER, 0, 0.97
  outs aL, aR
  clear gaL, gaR
endin
</CsInstruments>
<CsScore>
f 1 0 0 1 "s0.wav" 0 0 0
f 2 0 0 1 "s1.wav" 0 0 0
f 3 0 0 1 "s2.wav" 0 0 0
f 4 0 0 1 "s3.wav" 0 0 0
f 5 0 0 1 "s4.wav" 0 0 0
f 6 0 0 1 "s5.wav" 0 0 0
f 7 0 0 1 "s6.wav" 0 0 0
f 8 0 0 1 "s7.wav" 0 0 0
f 9 0 0 1 "s8.wav" 0 0 0
f 10 0 0 1 "s9.wav" 0 0 0
f 11 0 0 1 "s10.wav" 0 0 0
f 12 0 0 1 "s11.wav" 0 0 0
i2 0 $LEN.
i1 0 $LEN. 1
i1 0 $LEN. 2
i1 0 $LEN. 3
i1 0 $LEN. 4
i1 0 $LEN. 5
i1 0 $LEN. 6
i1 0 $LEN. 7
i1 0 $LEN. 8
i1 0 $LEN. 9
i1 0 $LEN. 10
i1 0 $LEN. 11
i1 0 $LEN. 12
e
</CsScore>
</CsoundSynthesizer>
