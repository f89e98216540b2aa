// A star shot: the sprite's picture pulsing over time.
uniform sampler2D texture;
uniform float time;

void main()
{
    vec4 c = texture2D(texture, gl_TexCoord[0].xy);
    float pulse = 0.75 + 0.25 * sin(time * 8.0);
    gl_FragColor = vec4(c.rgb * pulse + vec3(0.2, 0.1, 0.3) * (1.0 - pulse), c.a) * gl_Color;
}
