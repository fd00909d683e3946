// The PC speaker's bell as a square-wave tone of the module's pitch and length. The browser
// allows sound only after a gesture, so the tone is silent until a key has been pressed.

export class Bell {
    constructor(constants) {
        this.pitchHz = constants.bellPitchHz;
        this.lengthS = constants.bellLengthMs / 1000;
        this.audio = null;
    }

    // Called at every key press: the first one opens the sound output.
    allow() {
        if (!this.audio && typeof AudioContext !== "undefined") {
            this.audio = new AudioContext();
        }
    }

    ring() {
        if (!this.audio) {
            return;
        }
        const tone = this.audio.createOscillator();
        const level = this.audio.createGain();
        const now = this.audio.currentTime;
        const ramp = 0.004; // no click at either end
        tone.type = "square";
        tone.frequency.value = this.pitchHz;
        level.gain.setValueAtTime(0.0001, now);
        level.gain.exponentialRampToValueAtTime(0.15, now + ramp);
        level.gain.setValueAtTime(0.15, now + this.lengthS - ramp);
        level.gain.exponentialRampToValueAtTime(0.0001, now + this.lengthS);
        tone.connect(level).connect(this.audio.destination);
        tone.start(now);
        tone.stop(now + this.lengthS);
    }
}
